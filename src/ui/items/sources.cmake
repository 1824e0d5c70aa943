# The three item pages (net worth, income, expenses): the month list, its filters, the cards,
# the item form and copying a month.
set(PNO_FILES
    copy_month_model.h copy_month_model.cpp
    item_form_launcher.h item_form_launcher.cpp
    item_kinds.h item_kinds.cpp
    item_save.h item_save.cpp
    item_view.h item_view.cpp
    month_picker_model.h month_picker_model.cpp
    transaction_form_model.h transaction_form_model.cpp
    transaction_list_model.h transaction_list_model.cpp
    transaction_screen_model.h transaction_screen_model.cpp
    AddItemButton.qml
    AddTransactionScreen.qml
    Chip.qml
    ChipSeparator.qml
    ClearAllButton.qml
    CopyMonthButton.qml
    CopyMonthDialog.qml
    FilterBar.qml
    FilterBox.qml
    FormSection.qml
    InfoLine.qml
    ItemFormHost.qml
    ItemListHeader.qml
    NwTagFilterBar.qml
    SquareIconButton.qml
    TagChip.qml
    TransactionCard.qml
    TransactionScreen.qml
    TypeSegment.qml
    TypeTile.qml
)
