#include "MenuWindowsWalk.h"

#include <Oxal_BitBtn.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_WindLib.h>
#include <Vell_DiaryNewEv.h>
#include <Vell_Routes.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDateTime>
#include <QRadioButton>
#include <QToolButton>

namespace {

// What a user sees on the button's face: its caption, its picture, or the
// arrow of a scroll button.
bool buttonShowsSomething(const QAbstractButton &button)
{
    if (!button.text().trimmed().isEmpty())
        return true;
    if (auto *bitButton = qobject_cast<const TOxalBitBtn *>(&button))
        return !bitButton->CurrentImage().isNull();
    if (!button.icon().isNull())
        return true;
    auto *toolButton = qobject_cast<const QToolButton *>(&button);
    return toolButton && toolButton->arrowType() != Qt::NoArrow;
}

// The corner of a table view, where its row and column headings meet: Qt's
// own, under the grid's column chooser, and never meant to carry a face.
bool isTableCorner(const QAbstractButton &button)
{
    return qstrcmp(button.metaObject()->className(), "QTableCornerButton") == 0;
}

QString buttonName(const QAbstractButton &button)
{
    QString name = button.objectName().isEmpty() ? QString::fromLatin1(button.metaObject()->className())
                                                 : button.objectName();
    if (!button.toolTip().isEmpty())
        name += u" («%1»)"_s.arg(button.toolTip());
    return name;
}

// The visible buttons of a window whose face is blank, as "window: button".
// A check box or a radio button shows its box.
void blankButtons(QWidget *window, QSet<QString> &found)
{
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (!button->isVisible() || qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button)
            || isTableCorner(*button))
            continue;
        if (!buttonShowsSomething(*button))
            found << u"%1: %2"_s.arg(WindowWalk_WindowName(window), buttonName(*button));
    }
}

} // namespace

// Every visible button of every window that the main window opens, and of the
// record cards opened from them, shows a caption or a picture: a blank button
// tells a user nothing of what it does.
class TestButtonFaces : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void windowsOfTheMainMenu_data();
    void windowsOfTheMainMenu();
    void recordCards_data();
    void recordCards();
    void everyStepOfTheDiaryWizard();

private:
    // The blank buttons of every window open after `open` ran; the windows
    // are closed again.
    static QStringList blankButtonsOfWhatOpens(const std::function<void()> &open);
    int firstId(const QString &sql);

    std::unique_ptr<TShellTestEnv> m_env;
};

void TestButtonFaces::initTestCase()
{
    m_env = std::make_unique<TShellTestEnv>();
    QVERIFY(WindowWalk_StartProgram(*m_env));
}

void TestButtonFaces::cleanupTestCase()
{
    Vell_ShutDown();
    Init_GlWindArray();
    m_env.reset();
}

void TestButtonFaces::cleanup()
{
    m_env->recorder->clear();
}

QStringList TestButtonFaces::blankButtonsOfWhatOpens(const std::function<void()> &open)
{
    QSet<QString> found;
    WindowWalk_LookAtWhatOpens(open, [&found](QWidget *window) { blankButtons(window, found); });
    QStringList buttons = found.values();
    buttons.sort();
    for (const QString &button : std::as_const(buttons))
        qInfo("blank button %s", qPrintable(button));
    return buttons;
}

int TestButtonFaces::firstId(const QString &sql)
{
    const std::unique_ptr<TOxalDataSet> rows = m_env->server.read(sql);
    return rows && rows->recordCount() > 0 ? rows->field(0)->asInteger() : 0;
}

void TestButtonFaces::windowsOfTheMainMenu_data()
{
    WindowWalk_AddMenuRows();
}

void TestButtonFaces::windowsOfTheMainMenu()
{
    QFETCH(QString, action);
    const QStringList blank = blankButtonsOfWhatOpens([action] { WindowWalk_Main()->Action(action)->trigger(); });
    QVERIFY2(blank.isEmpty(), qPrintable(u"%1 blank buttons, listed above"_s.arg(blank.size())));
}

void TestButtonFaces::recordCards_data()
{
    QTest::addColumn<QString>("card");
    QTest::newRow("case card") << u"case card"_s;
    QTest::newRow("case actions") << u"case actions"_s;
    QTest::newRow("person card") << u"person card"_s;
    QTest::newRow("actions of a set") << u"actions of a set"_s;
    QTest::newRow("mass change of a set's actions") << u"mass change"_s;
}

void TestButtonFaces::recordCards()
{
    QFETCH(QString, card);
    const TVell_Routes &routes = Vell_ApplInfo->Registry->Routes;
    const int caseId = firstId(u"select first 1 YP_ID from T_YPOTHES order by YP_ID"_s);
    const int personId = firstId(u"select first 1 YP_CUST from T_YPOTHES order by YP_ID"_s);
    const int actionSetId = firstId(u"select first 1 RST_ID from T_RECSETS where RST_RECTYPE = 7168 order by RST_ID"_s);
    QVERIFY(caseId > 0 && personId > 0 && actionSetId > 0);
    const QStringList blank =
        blankButtonsOfWhatOpens(WindowWalk_RecordCardOpener(routes, card, caseId, personId, actionSetId));
    QVERIFY2(blank.isEmpty(), qPrintable(u"%1 blank buttons, listed above"_s.arg(blank.size())));
}

// The new event wizard shows one step at a time, each with its own buttons.
void TestButtonFaces::everyStepOfTheDiaryWizard()
{
    const QDateTime start = QDateTime::currentDateTime();
    // "Αφορά Υπόθεση", the first answer of the question that comes first.
    m_env->recorder->queueAnswer(1);
    Vell_ApplInfo->Registry->Routes.Diary.Vell_StartNewTaskEvent.Run(u"diary wizard"_s, User_Info->User_id,
                                                                   Oxal_FromQDateTime(start),
                                                                   Oxal_FromQDateTime(start.addSecs(3600)));
    auto *wizard = qobject_cast<TNewTaskEventF *>(Find_WindowForm(TNewTaskEventF::WindowKind, 0));
    QVERIFY(wizard);
    QVERIFY(QTest::qWaitForWindowExposed(wizard));
    QSet<QString> found;
    blankButtons(wizard, found);
    while (wizard->NextB->isVisible()) {
        const int step = wizard->Step();
        QTest::mouseClick(wizard->NextB, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(wizard->Step() != step, 60000);
        blankButtons(wizard, found);
    }
    wizard->immed_exit = true;
    wizard->CloseWindow();
    for (const QString &button : std::as_const(found))
        qInfo("blank button %s", qPrintable(button));
    QVERIFY2(found.isEmpty(), qPrintable(u"%1 blank buttons, listed above"_s.arg(found.size())));
}

QTEST_MAIN(TestButtonFaces)
#include "tst_ButtonFaces.moc"
