// Walks the accessibility tree of the real window, page by page at a wide and a narrow width,
// on a copy of the demo data set: every control a keyboard or screen-reader user can reach has
// a name, figures and charts read as words, notices are alerts.
#include "app_bridge.h"
#include "app_startup.h"
#include "app_state.h"
#include "pages.h"
#include "parts_loading.h"
#include "storage/file_writer.h"
#include "storage/folder_picker.h"
#include "storage/preferences.h"
#include "test_support.h"

#include <QAccessible>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <memory>

Q_IMPORT_QML_PLUGIN(PennaroPlugin)

using namespace pno;

namespace {

class NoPicker final : public FolderPicker {
public:
    void pickFolder(const QString&, Done done) override { done(QString()); }
};

void settle(int ms) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < ms)
        QTest::qWait(20);
}

// Roles a user acts on, and those that are read for what they say: each needs a name.
bool isInteractive(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::Dial:
    case QAccessible::Link:
    case QAccessible::PageTab:
    case QAccessible::MenuItem:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonDropGrid:
    case QAccessible::HotkeyField:
    case QAccessible::Chart:
    case QAccessible::AlertMessage:
    case QAccessible::Heading:
        return true;
    default:
        return false;
    }
}

// "PnoPillButton_QMLTYPE_12" -> "PnoPillButton", "QQuickText" -> "Text".
QString typeName(const QObject* object) {
    QString name = QString::fromLatin1(object->metaObject()->className());
    name.remove(QRegularExpression(QStringLiteral("_QML(TYPE)?_\\d+$")));
    if (name.startsWith(QLatin1String("QQuick")))
        name.remove(0, 6);
    return name;
}

// One object as a failure names it: its QML type, object name and id.
QString describe(const QObject* object) {
    QString text = typeName(object);
    if (!object->objectName().isEmpty())
        text += QLatin1Char('#') + object->objectName();
    if (const QQmlContext* context = qmlContext(object)) {
        const QString id = context->nameForObject(object);
        if (!id.isEmpty())
            text += QStringLiteral(" (id %1)").arg(id);
    }
    return text;
}

// Where an object sits: the object and the QML types of the items around it, innermost first,
// up to the screen or a few levels.
QString pathOf(QObject* object) {
    QStringList parts{describe(object)};
    auto* item = qobject_cast<QQuickItem*>(object);
    QString last = parts.first();
    for (QQuickItem* up = item ? item->parentItem() : nullptr; up && parts.size() < 6;
         up = up->parentItem()) {
        const QString type = typeName(up);
        // Plain Items, layouts and repeaters say little; name only the QML types of our own.
        if (type.contains(QLatin1String("Layout")) || type == QLatin1String("Item") ||
            type == QLatin1String("Rectangle") || type == QLatin1String("Column") ||
            type == QLatin1String("Row") || type == QLatin1String("Flickable") ||
            type == QLatin1String("ItemView") || type == QLatin1String("ListView") ||
            type == QLatin1String("RootItem") || type == QLatin1String("Overlay"))
            continue;
        const QString part = describe(up);
        if (part != last)
            parts << part;
        last = part;
        if (type.endsWith(QLatin1String("Screen")))
            break;
    }
    return parts.join(QStringLiteral(" < "));
}

struct Node {
    QAccessible::Role role;
    QString name;
    QString description;
    QAccessible::State state;
    QObject* object;
};

// Every shown interface under `iface`, depth first.
void walk(QAccessibleInterface* iface, QList<Node>& out, int depth = 0) {
    if (!iface || !iface->isValid() || depth > 200)
        return;
    const QAccessible::State state = iface->state();
    if (state.invisible)
        return;
    out.append(Node{iface->role(), iface->text(QAccessible::Name),
                    iface->text(QAccessible::Description), state, iface->object()});
    for (int i = 0; i < iface->childCount(); ++i)
        walk(iface->child(i), out, depth + 1);
}

} // namespace

class TstA11yWalk : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyControlIsNamed_data();
    void everyControlIsNamed();
    void everyControlInSheetsIsNamed_data();
    void everyControlInSheetsIsNamed();
    void namesSayWhatTheyDo_data();
    void namesSayWhatTheyDo();
    void noticesAreAlerts();

private:
    // Shows the page at the width and gives the shown tree.
    QList<Node> tree(Page page, int width);
    // The shown tree: every element without a name a user acts on, reads or stops at with Tab,
    // as "<where> [role]" lines.
    static QStringList unnamedIn(const QList<Node>& nodes);
    void closePopups();

    QTemporaryDir m_data;
    NoPicker m_picker;
    std::unique_ptr<Startup> m_startup;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow* m_window = nullptr;
    AppBridge* m_bridge = nullptr;
};

void TstA11yWalk::initTestCase() {
    test::fixClock(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
    // A copy of the demo set, so nothing the run saves lands in the sources.
    const QDir demo(QStringLiteral(PNO_SOURCE_DIR "/samples/demo"));
    const QStringList files = demo.entryList({QStringLiteral("*.csv")}, QDir::Files);
    QCOMPARE(files.size(), 9);
    for (const QString& name : files)
        QVERIFY(QFile::copy(demo.filePath(name), QDir(m_data.path()).filePath(name)));

    auto prefs = std::make_unique<MemoryPreferences>();
    prefs->setText(kPrefDataFolder, m_data.path());
    prefs->setFlag(kPrefOnboardingDone, true);
    prepareInterface(*qGuiApp);
    m_startup = std::make_unique<Startup>(std::move(prefs), std::make_shared<AtomicFileWriter>(),
                                          &m_picker);
    QVERIFY(!m_startup->start({}));
    QVERIFY(m_startup->state()->isLoaded());

    m_engine = std::make_unique<QQmlApplicationEngine>();
    QVERIFY(loadMainWindow(*m_engine));
    m_window = qobject_cast<QQuickWindow*>(m_engine->rootObjects().constFirst());
    m_bridge = m_engine->singletonInstance<AppBridge*>(qmlTypeId("Pennaro", 1, 0, "App"));
    QVERIFY(m_window);
    QVERIFY(m_bridge);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TstA11yWalk::cleanupTestCase() {
    if (m_startup)
        m_startup->state()->waitForSaves();
    m_engine.reset();
    m_startup.reset();
    test::releaseClock();
}

QList<Node> TstA11yWalk::tree(Page page, int width) {
    m_window->resize(width, 800);
    m_bridge->openPage(page);
    settle(700);
    // The parts of the page made after its first frame are walked too.
    QElapsedTimer waited;
    waited.start();
    while (partsLoading(m_window) && waited.elapsed() < 5000)
        settle(16);
    // The offscreen platform has no assistive technology to switch accessibility on, so the
    // controls made so far are told it is on, as a screen reader starting up would.
    QAccessible::setActive(true);
    QList<Node> nodes;
    walk(QAccessible::queryAccessibleInterface(m_window), nodes);
    return nodes;
}

void TstA11yWalk::everyControlIsNamed_data() {
    QTest::addColumn<Page>("page");
    QTest::addColumn<int>("width");
    for (int width : {1280, 420}) {
        for (const PageInfo& info : pageTable())
            QTest::addRow("%s-%d", qPrintable(info.key), width) << info.page << width;
    }
}

// An element a user can act on, a chart or a notice, or anything Tab stops at, without a name.
void TstA11yWalk::everyControlIsNamed() {
    QFETCH(Page, page);
    QFETCH(int, width);
    const QList<Node> nodes = tree(page, width);
    // The walk reached the page itself, not only the frame around it.
    auto* screen = m_window->findChild<QQuickItem*>(pageKey(page) + QStringLiteral("Screen"));
    QVERIFY(screen);
    QVERIFY(std::any_of(nodes.cbegin(), nodes.cend(), [screen](const Node& node) {
        auto* item = qobject_cast<QQuickItem*>(node.object);
        return item && screen->isAncestorOf(item);
    }));
    const QStringList unnamed = unnamedIn(nodes);
    QVERIFY2(unnamed.isEmpty(), qPrintable(QStringLiteral("%1 unnamed:\n  %2")
                                               .arg(unnamed.size())
                                               .arg(unnamed.join(QStringLiteral("\n  ")))));
}

QStringList TstA11yWalk::unnamedIn(const QList<Node>& nodes) {
    QStringList unnamed;
    for (const Node& node : nodes) {
        // Scroll bars are named by what they scroll, which assistive tools already say.
        const bool needsName = isInteractive(node.role) ||
                               (node.state.focusable && node.role != QAccessible::ScrollBar);
        if (!needsName || !node.name.trimmed().isEmpty())
            continue;
        unnamed << QStringLiteral("%1 [role 0x%2]")
                       .arg(node.object ? pathOf(node.object) : QStringLiteral("?"))
                       .arg(int(node.role), 0, 16);
    }
    return unnamed;
}

void TstA11yWalk::closePopups() {
    const auto objects = m_window->findChildren<QObject*>();
    for (QObject* object : objects) {
        if (object->inherits("QQuickPopup") && object->property("opened").toBool())
            QMetaObject::invokeMethod(object, "close");
    }
    // The item form is a page of its own, which Esc closes.
    QTest::keyClick(m_window, Qt::Key_Escape);
    settle(400);
}

void TstA11yWalk::everyControlInSheetsIsNamed_data() {
    QTest::addColumn<Page>("page");
    QTest::addColumn<int>("width");
    // What opens the sheet: the object of that name (a screen, a popup; "ItemForm" is the
    // singleton, "drawer" the narrow frame's drawer) and its method, with an argument or none.
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QVariant>("argument");
    const QVariant none;
    const QVariant newOne = QString();
    QTest::newRow("expense form") << Page::Expense << 1280 << "ItemForm"
                                  << "openAdd" << QVariant(2);
    QTest::newRow("net worth form, narrow") << Page::NetWorth << 420 << "ItemForm"
                                            << "openAdd" << QVariant(0);
    QTest::newRow("goal editor") << Page::Goals << 1280 << "goalsScreen"
                                 << "showGoalModal" << newOne;
    QTest::newRow("account editor") << Page::Accounts << 1280 << "accountsScreen"
                                    << "showAccountModal" << newOne;
    QTest::newRow("transfer rule editor") << Page::Transfers << 420 << "transfersScreen"
                                          << "showTransferRuleModal" << newOne;
    QTest::newRow("backups") << Page::Settings << 1280 << "settingsScreen"
                             << "showBackups" << none;
    QTest::newRow("emergency fund sheet") << Page::Dashboard << 1280 << "dashboardScreen"
                                          << "openEfSheet" << none;
    QTest::newRow("planned shares") << Page::Dashboard << 1280 << "allocationEdit"
                                    << "clicked" << none;
    QTest::newRow("copy month") << Page::Expense << 1280 << "copyMonthDialog"
                                << "open" << none;
    QTest::newRow("month grid") << Page::Income << 420 << "monthGrid"
                                << "open" << none;
    QTest::newRow("search") << Page::Dashboard << 1280 << "searchPanel"
                            << "open" << none;
    QTest::newRow("shortcuts") << Page::Dashboard << 420 << "shortcutsSheet"
                               << "open" << none;
    QTest::newRow("drawer") << Page::Goals << 420 << "drawer"
                            << "open" << none;
}

// The editors, dialogs and panels a page opens: every control in them is named too.
void TstA11yWalk::everyControlInSheetsIsNamed() {
    QFETCH(Page, page);
    QFETCH(int, width);
    QFETCH(QString, target);
    QFETCH(QString, method);
    QFETCH(QVariant, argument);
    (void)tree(page, width);
    auto* screen = m_window->findChild<QObject*>(pageKey(page) + QStringLiteral("Screen"));
    QVERIFY(screen);
    QObject* object = nullptr;
    if (target == QLatin1String("ItemForm")) {
        object = m_engine->singletonInstance<QObject*>(qmlTypeId("Pennaro", 1, 0, "ItemForm"));
    } else if (target == QLatin1String("drawer")) {
        if (QObject* frame = m_window->findChild<QObject*>(QStringLiteral("pageFrame")))
            object = frame->property("drawer").value<QObject*>();
    } else {
        // The page's own before any other page's of the same name.
        object = screen->objectName() == target ? screen : screen->findChild<QObject*>(target);
        if (!object)
            object = m_window->findChild<QObject*>(target);
    }
    QVERIFY2(object, qPrintable(target));
    const QMetaObject* meta = object->metaObject();
    bool called = false;
    for (int i = meta->methodCount() - 1; i >= 0 && !called; --i) {
        const QMetaMethod m = meta->method(i);
        if (m.name() != method.toLatin1() || m.parameterCount() != (argument.isValid() ? 1 : 0))
            continue;
        if (!argument.isValid()) {
            called = m.invoke(object, Qt::DirectConnection);
        } else {
            QVariant value = argument;
            QVERIFY(value.convert(m.parameterMetaType(0)));
            called = m.invoke(object, Qt::DirectConnection,
                              QGenericArgument(m.parameterMetaType(0).name(), value.constData()));
        }
    }
    QVERIFY2(called, qPrintable(target + QLatin1Char('.') + method));
    settle(600);
    QAccessible::setActive(true);
    QList<Node> nodes;
    walk(QAccessible::queryAccessibleInterface(m_window), nodes);
    const QStringList unnamed = unnamedIn(nodes);
    closePopups();
    QVERIFY2(unnamed.isEmpty(), qPrintable(QStringLiteral("%1 unnamed:\n  %2")
                                               .arg(unnamed.size())
                                               .arg(unnamed.join(QStringLiteral("\n  ")))));
}

void TstA11yWalk::namesSayWhatTheyDo_data() {
    QTest::addColumn<Page>("page");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("role");
    // A regular expression the whole name matches, whatever the case.
    QTest::addColumn<QString>("name");
    const int button = QAccessible::Button;
    QTest::newRow("add expense") << Page::Expense << 1280 << button << "Add expense";
    QTest::newRow("add income, narrow") << Page::Income << 420 << button << "Add income";
    QTest::newRow("previous month") << Page::Expense << 1280 << button << "Previous month";
    QTest::newRow("next month, narrow") << Page::NetWorth << 420 << button << "Next month";
    // Qt 6.4 gives every control its own role once accessibility is on, so a tile is a button.
    QTest::newRow("nav tile") << Page::Dashboard << 1280 << button << "Goals";
    QTest::newRow("page title") << Page::Goals << 1280 << int(QAccessible::Heading) << "Goals";
    QTest::newRow("page title, narrow")
        << Page::Transfers << 420 << int(QAccessible::Heading) << "Auto Transfers";
    QTest::newRow("net worth figure")
        << Page::Dashboard << 1280 << int(QAccessible::StaticText) << "Net Worth, ₹[0-9.]+ L";
    QTest::newRow("net worth chart") << Page::Dashboard << 1280 << int(QAccessible::Chart)
                                     << "Net Worth, 12 months, from ₹.+ to ₹.+";
    const int text = QAccessible::StaticText;
    QTest::newRow("type total") << Page::Expense << 420 << text << "Essential, ₹[0-9.]+ ?[KL]?";
    QTest::newRow("fund balance") << Page::Emergency << 1280 << text
                                  << "Current Balance, ₹[0-9.]+ ?[KL]?";
    QTest::newRow("fund ring") << Page::Emergency << 1280 << text << "[0-9.]+ months covered";
    QTest::newRow("chart range") << Page::Dashboard << 1280 << button << "1 year";
    QTest::newRow("expense donut")
        << Page::Dashboard << 1280 << int(QAccessible::Chart) << "Expense Breakdown, ₹.+: .+%.*";
}

void TstA11yWalk::namesSayWhatTheyDo() {
    QFETCH(Page, page);
    QFETCH(int, width);
    QFETCH(int, role);
    QFETCH(QString, name);
    const QRegularExpression wanted(QRegularExpression::anchoredPattern(name),
                                    QRegularExpression::CaseInsensitiveOption);
    QStringList seen;
    for (const Node& node : tree(page, width)) {
        if (node.role != QAccessible::Role(role))
            continue;
        if (wanted.match(node.name).hasMatch())
            return;
        seen << node.name;
    }
    QFAIL(qPrintable(
        QStringLiteral("none named /%1/ among: %2").arg(name, seen.join(QStringLiteral(" | ")))));
}

// The floating notice, and the bars that warn about saving and reading, are alerts that read
// their text.
void TstA11yWalk::noticesAreAlerts() {
    (void)tree(Page::Dashboard, 1280);
    m_bridge->notify(QStringLiteral("Data loaded from new folder"), QColor(0xFF26A69A));
    const QList<Node> nodes = tree(Page::Dashboard, 1280);
    const bool alerted = std::any_of(nodes.cbegin(), nodes.cend(), [](const Node& node) {
        return node.role == QAccessible::AlertMessage &&
               node.name == QLatin1String("Data loaded from new folder");
    });
    QVERIFY2(alerted, "the notice is an alert named by its text");

    // The bars show only when something went wrong; their role does not depend on that.
    for (const char* name : {"saveWarningBar", "fallbackNotice", "outsideChangeNotice"}) {
        QObject* bar = m_window->findChild<QObject*>(QString::fromLatin1(name));
        QVERIFY2(bar, name);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(bar);
        QVERIFY2(iface, name);
        QCOMPARE(iface->role(), QAccessible::AlertMessage);
    }
}

int main(int argc, char** argv) {
    pno::test::isolateUserEnvironment();
    // Without a runtime folder Qt warns on first use of the standard paths.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", qgetenv("HOME"));
    QGuiApplication app(argc, argv);
    TstA11yWalk tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_a11y_walk.moc"
