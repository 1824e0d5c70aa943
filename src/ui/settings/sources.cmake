# The settings page: currency, accent colour, data folder and links.
set(PNO_FILES
    settings_model.h settings_model.cpp
    backups_model.h backups_model.cpp
    BackupsSheet.qml
    AccentSwatch.qml
    CurrencyTile.qml
    SettingsLinkRow.qml
    SettingsRow.qml
    SettingsScreen.qml
)
