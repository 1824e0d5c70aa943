# The shared look: theme, text styles, cards, chips, buttons, fields, the bottom sheet and the
# month pickers.
set(PNO_FILES
    fixed_colors.h
    theme_colors.h theme_colors.cpp
    theme_mode.h theme_mode.cpp
    wheel_through.h wheel_through.cpp
    AmountText.qml
    AppLogo.qml
    BodyText.qml
    BottomSheet.qml
    CaptionText.qml
    ComboText.qml
    EmptyState.qml
    FocusReturn.qml
    FocusRing.qml
    FocusScroller.qml
    ExactAmountTip.qml
    HeadingText.qml
    HintText.qml
    Icon.qml
    LaterPart.qml
    MonthNavBtn.qml
    MonthPickerBar.qml
    MonthYearPicker.qml
    PnoBadge.qml
    PnoCard.qml
    PnoChip.qml
    PnoComboBox.qml
    PnoFab.qml
    PnoPillButton.qml
    PnoSoftButton.qml
    PnoText.qml
    PnoTextField.qml
    Scrim.qml
    SoftShadow.qml
    Theme.qml
    TitleText.qml
)
