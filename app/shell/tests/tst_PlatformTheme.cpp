// The program's choice of Qt's GTK 3 platform theme, made before the
// application object exists: taken only where the theme is installed and the
// workstation names no platform theme of its own.

#include <Vell_PlatformTheme.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestPlatformTheme : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void gtkDialogsWhenInstalled_data();
    void gtkDialogsWhenInstalled();

private:
    QByteArray m_before;
    bool m_wasSet = false;
};

void TestPlatformTheme::init()
{
    m_wasSet = qEnvironmentVariableIsSet("QT_QPA_PLATFORMTHEME");
    m_before = qgetenv("QT_QPA_PLATFORMTHEME");
    qunsetenv("QT_QPA_PLATFORMTHEME");
}

void TestPlatformTheme::cleanup()
{
    if (m_wasSet)
        qputenv("QT_QPA_PLATFORMTHEME", m_before);
    else
        qunsetenv("QT_QPA_PLATFORMTHEME");
}

void TestPlatformTheme::gtkDialogsWhenInstalled_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QByteArray>("named");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QByteArray>("theme");
    QTest::newRow("installed, none named") << true << QByteArray() << true << QByteArray("gtk3");
    QTest::newRow("not installed") << false << QByteArray() << false << QByteArray();
    QTest::newRow("the workstation names its own") << true << QByteArray("kde") << false << QByteArray("kde");
}

void TestPlatformTheme::gtkDialogsWhenInstalled()
{
    QFETCH(bool, installed);
    QFETCH(QByteArray, named);
    QFETCH(bool, asked);
    QFETCH(QByteArray, theme);
    QTemporaryDir plugins;
    QVERIFY(QDir(plugins.path()).mkpath(u"platformthemes"_s));
    if (installed) {
        QFile plugin(plugins.filePath(u"platformthemes/libqgtk3.so"_s));
        QVERIFY(plugin.open(QIODevice::WriteOnly));
    }
    if (!named.isEmpty())
        qputenv("QT_QPA_PLATFORMTHEME", named);
    QCOMPARE(Vell_UseGtkDialogsWhenInstalled(plugins.path()), asked);
    QCOMPARE(qgetenv("QT_QPA_PLATFORMTHEME"), theme);
}

QTEST_MAIN(TestPlatformTheme)
#include "tst_PlatformTheme.moc"
