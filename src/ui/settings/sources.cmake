# The settings page: currency, accent colour, data folder and links.
set(PNO_FILES
    settings_model.h settings_model.cpp
    AccentSwatch.qml
    CurrencyTile.qml
    SettingsLinkRow.qml
    SettingsRow.qml
    SettingsScreen.qml
)
