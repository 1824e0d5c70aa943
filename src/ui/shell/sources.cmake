# The frame: start-up wiring, the App object QML binds to, navigation, the page table, the
# notices, and the window itself.
set(PNO_FILES
    app_bridge.h app_bridge.cpp
    app_context.h app_context.cpp
    app_startup.h app_startup.cpp
    folder_chooser.h folder_chooser.cpp
    enter_presses.h enter_presses.cpp
    history_model.h history_model.cpp
    key_map.h key_map.cpp
    nav_model.h nav_model.cpp
    page_table.h page_table.cpp
    parts_loading.h parts_loading.cpp
    qml_enums.h
    quit_on_signals.h quit_on_signals.cpp
    AppKeys.qml
    AppShell.qml
    Body.qml
    DesktopSidebarNav.qml
    DesktopTopBar.qml
    FallbackNotice.qml
    HistoryButton.qml
    HistoryButtons.qml
    HistoryKeys.qml
    Main.qml
    MobileTopBar.qml
    NavTiles.qml
    NoticeBar.qml
    OutsideChangeNotice.qml
    PageFrame.qml
    PageHolder.qml
    QuitGuard.qml
    RendererWarmUp.qml
    SaveWarningBar.qml
    ShortcutsSheet.qml
    Sidebar.qml
    SidebarContent.qml
    VNavTile.qml
)
