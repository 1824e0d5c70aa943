# The automatic transfers page: the flow chart, rule rows and the rule editor.
set(PNO_FILES
    transfer_flow.h transfer_flow.cpp
    transfer_rule_form_model.h transfer_rule_form_model.cpp
    transfers_model.h transfers_model.cpp
    AccountPicker.qml
    AutoTransfersScreen.qml
    RuleRow.qml
    SourceGroup.qml
    TransferFlowChart.qml
    TransferRuleModal.qml
)
