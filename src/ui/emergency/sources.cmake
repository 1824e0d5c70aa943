# The emergency-fund page: coverage figures, the log and its entry form.
set(PNO_FILES
    ef_figures.h ef_figures.cpp
    emergency_fund_form_model.h emergency_fund_form_model.cpp
    emergency_fund_model.h emergency_fund_model.cpp
    EfEntryForm.qml
    EfFigureBox.qml
    EfLogRow.qml
    EmergencyFundScreen.qml
)
