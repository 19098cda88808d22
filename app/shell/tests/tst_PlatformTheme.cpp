// The program's choice of Qt's GTK 3 platform theme, made before the
// application object exists: taken only where the theme is installed and the
// workstation names no platform theme of its own, and only where GTK finds a
// display (GTK ends a program that has none).

#include <Vell_PlatformTheme.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>
#include <QtTest>

#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

// Each row builds its own surroundings: a temporary plugin directory and four environment
// variables. The function under test then either asks for the theme, by setting
// QT_QPA_PLATFORMTHEME, or leaves things alone. The result does not depend on the machine's own
// desktop or installed plugins.
class TestPlatformTheme : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void gtkDialogsWhenInstalled_data();
    void gtkDialogsWhenInstalled();

private:
    // The order matters: entry i of m_before belongs to name i here.
    static constexpr const char *Variables[] = {"QT_QPA_PLATFORMTHEME", "QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"};
    // No value means the variable was unset, which is not the same as set but empty.
    QList<std::optional<QByteArray>> m_before;
};

// Runs before each data row, so a row starts with the four variables unset and sets just those it
// needs.
void TestPlatformTheme::init()
{
    m_before.clear();
    for (const char *name : Variables) {
        m_before.append(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        qunsetenv(name);
    }
}

// Runs after a failed row as well, so no setting leaks into the next one.
void TestPlatformTheme::cleanup()
{
    for (qsizetype i = 0; i < m_before.size(); ++i) {
        if (m_before.at(i))
            qputenv(Variables[i], *m_before.at(i));
        else
            qunsetenv(Variables[i]);
    }
}

// "asked" is the function's answer and "theme" what the variable holds afterwards. The two differ
// where the workstation names "kde": the answer is false, yet the name must survive. An empty
// theme stands for an unset variable.
void TestPlatformTheme::gtkDialogsWhenInstalled_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QByteArray>("named");
    QTest::addColumn<QByteArray>("platform"); // QT_QPA_PLATFORM, none when empty
    QTest::addColumn<QByteArray>("display");  // DISPLAY
    QTest::addColumn<QByteArray>("wayland");  // WAYLAND_DISPLAY
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QByteArray>("theme");
    QTest::newRow("installed, none named") << true << QByteArray() << QByteArray() << QByteArray(":0") << QByteArray()
                                           << true << QByteArray("gtk3");
    QTest::newRow("not installed") << false << QByteArray() << QByteArray() << QByteArray(":0") << QByteArray() << false
                                   << QByteArray();
    QTest::newRow("the workstation names its own") << true << QByteArray("kde") << QByteArray() << QByteArray(":0")
                                                   << QByteArray() << false << QByteArray("kde");
    QTest::newRow("X11 named") << true << QByteArray() << QByteArray("xcb") << QByteArray(":0") << QByteArray() << true
                               << QByteArray("gtk3");
    QTest::newRow("Wayland") << true << QByteArray() << QByteArray("wayland") << QByteArray() << QByteArray("wayland-0")
                             << true << QByteArray("gtk3");
    // A display is there, but the named platform does not draw on it, so the theme must not be
    // asked for.
    QTest::newRow("offscreen, with a display") << true << QByteArray() << QByteArray("offscreen") << QByteArray(":0")
                                               << QByteArray() << false << QByteArray();
    QTest::newRow("minimal") << true << QByteArray() << QByteArray("minimal") << QByteArray(":0") << QByteArray()
                             << false << QByteArray();
    QTest::newRow("no display at all") << true << QByteArray() << QByteArray() << QByteArray() << QByteArray() << false
                                       << QByteArray();
}

void TestPlatformTheme::gtkDialogsWhenInstalled()
{
    QFETCH(bool, installed);
    QFETCH(QByteArray, named);
    QFETCH(QByteArray, platform);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, wayland);
    QFETCH(bool, asked);
    QFETCH(QByteArray, theme);
    QTemporaryDir plugins;
    QVERIFY(QDir(plugins.path()).mkpath(u"platformthemes"_s));
    if (installed) {
        // Opening for writing creates an empty file. Its name in the right folder is enough here,
        // as the plugin is looked for and not loaded.
        QFile plugin(plugins.filePath(u"platformthemes/libqgtk3.so"_s));
        QVERIFY(plugin.open(QIODevice::WriteOnly));
    }
    const std::pair<const char *, QByteArray> environment[] = {
        {"QT_QPA_PLATFORMTHEME", named}, {"QT_QPA_PLATFORM", platform}, {"DISPLAY", display}, {"WAYLAND_DISPLAY", wayland}};
    // Empty values are skipped, so the variable stays unset as init() left it.
    for (const auto &[name, value] : environment)
        if (!value.isEmpty())
            qputenv(name, value);
    QCOMPARE(Vell_UseGtkDialogsWhenInstalled(plugins.path()), asked);
    QCOMPARE(qgetenv("QT_QPA_PLATFORMTHEME"), theme);
}

QTEST_MAIN(TestPlatformTheme)
#include "tst_PlatformTheme.moc"
