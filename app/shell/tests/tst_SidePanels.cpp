#include "LoginAnswer.h"
#include "ShellTestEnv.h"

#include <Oxal_CategoryButtons.h>
#include <Oxal_HTMLabel.h>
#include <Vell_ApplMain.h>
#include <Vell_ExtBtnCategory.h>

#include <QAction>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace {

QStringList categoryCaptions(const TVellBtnCategoryPanel &panel)
{
    QStringList captions;
    for (const TOxalButtonCategory *category : panel.CategButtons->Categories())
        captions << category->Caption();
    return captions;
}

TOxalButtonCategory *categoryOf(const TVellBtnCategoryPanel &panel, const QString &caption)
{
    for (TOxalButtonCategory *category : panel.CategButtons->Categories())
        if (category->Caption() == caption)
            return category;
    return nullptr;
}

// Caption and hint of each button of the category, one "caption|hint" apiece.
QStringList buttonTexts(const TOxalButtonCategory &category)
{
    QStringList texts;
    for (const TOxalCategoryButton *button : category.Buttons())
        texts << button->text() + u'|' + button->toolTip();
    return texts;
}

} // namespace

// The two side panels of the main window after a real login: which actions
// they bind, in what order, and how they come and go.
class TestSidePanels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void toolBoxOfferedToAdministrators_data();
    void toolBoxOfferedToAdministrators();
    void toolBoxCategories();
    void toolBoxWithoutTheScriptRight();
    void closeLabelHidesTheActionShowsAgain();
    void buttonFollowsAndRunsItsAction();
    void extSettingsCategories();

private:
    bool logIn(const QString &name, const QString &password);
    bool logInAsAdmin() { return logIn(TTestOffice::adminUser(), TTestOffice::adminPassword()); }
    TVellApplMainF *main() const { return qobject_cast<TVellApplMainF *>(Appl_Info->MainForm); }
    template <class Panel> Panel *panel() const { return main()->findChild<Panel *>(); }

    std::unique_ptr<TShellTestEnv> m_env;
};

void TestSidePanels::initTestCase()
{
    m_env = std::make_unique<TShellTestEnv>();
    QVERIFY(m_env->startServer());
}

void TestSidePanels::cleanupTestCase()
{
    m_env.reset();
}

void TestSidePanels::init()
{
    QFile::remove(m_env->applIniName());
    m_env->knowServer();
}

void TestSidePanels::cleanup()
{
    Vell_ShutDown();
    Init_GlWindArray();
}

bool TestSidePanels::logIn(const QString &name, const QString &password)
{
    Shell_AnswerLoginWith(name, password);
    Vell_InstallApplInfo(m_env->newApplInfo());
    m_env->recorder = std::make_unique<TOxalMessageRecorder>();
    Vell_Setup_ApplInfo();
    m_env->recorder->clear();
    return Vell_StartUpSteps() && main();
}

void TestSidePanels::toolBoxOfferedToAdministrators_data()
{
    QTest::addColumn<bool>("administrator");
    QTest::newRow("a lawyer") << false;
    QTest::newRow("the administrator") << true;
}

void TestSidePanels::toolBoxOfferedToAdministrators()
{
    QFETCH(bool, administrator);
    QVERIFY(administrator ? logInAsAdmin() : logIn(u"giorgos"_s, TTestOffice::demoPassword()));
    QCOMPARE(main()->Action(u"DoToolBoxL"_s)->isVisible(), administrator);
    // Built hidden at the first show either way.
    QVERIFY(panel<TVellToolBox>());
    QVERIFY(!panel<TVellToolBox>()->PanelShown());
    QVERIFY(!panel<TVellExtSettings>()->PanelShown());
}

void TestSidePanels::toolBoxCategories()
{
    QVERIFY(logInAsAdmin());
    main()->Action(u"DoToolBoxL"_s)->trigger();
    const TVellToolBox &box = *panel<TVellToolBox>();
    QVERIFY(box.PanelShown());
    QCOMPARE(box.width(), 160);
    QCOMPARE(box.TitleL->HTMLText(), QStringList{u"<P align=\"center\">ToolBox</P>"_s});
    QVERIFY(box.WarningL->GetFullHTMLText().startsWith(u"<u>ΠΡΟΣΟΧΗ:</u><br><br>"_s));
    QCOMPARE(categoryCaptions(box), (QStringList{u"Συγχωνεύσεις"_s, u"Ειδικά για Drevik"_s, u"Μαζικές Διαγραφές"_s,
                                                  u"Εργασίες Συστήματος"_s}));
    QCOMPARE(buttonTexts(*categoryOf(box, u"Συγχωνεύσεις"_s)),
             (QStringList{u"...Προσώπων|Συγχώνευση Προσώπων"_s,
                          u"...Δικ/ρίων, ΔΟΥ κλπ|Συγχώνευση Δικαστηρίων, Δ.Ο.Υ. και Υποθηκοφυλακείων"_s,
                          u"...Υποθέσεων|Συγχώνευση Υποθέσεων"_s,
                          u"...Ενεργειών|Συγχώνευση / Αλλαγή Είδους Ενεργειών"_s}));
    QCOMPARE(categoryOf(box, u"Ειδικά για Drevik"_s)->Buttons().size(), 3);
    QCOMPARE(categoryOf(box, u"Μαζικές Διαγραφές"_s)->Buttons().constFirst()->text(), u"Μαζ.Δγρ.Ενεργειών"_s);
    const TOxalButtonCategory *system = categoryOf(box, u"Εργασίες Συστήματος"_s);
    QCOMPARE(system->Buttons().size(), 1);
    QCOMPARE(system->Buttons().constFirst()->text(), u"Μεταβολή Script Εφαρμογής"_s);
}

void TestSidePanels::toolBoxWithoutTheScriptRight()
{
    QVERIFY(logInAsAdmin());
    main()->Action(u"DoEditApplScriptInMenuL"_s)->setEnabled(false);
    const TVellToolBox box(main());
    const TOxalButtonCategory *last = box.CategButtons->Categories().constLast();
    QCOMPARE(box.CategButtons->Categories().size(), 4);
    QVERIFY(last->Caption().isEmpty());
    QVERIFY(last->Buttons().isEmpty());
    QVERIFY(last->Header()->isHidden());
}

void TestSidePanels::closeLabelHidesTheActionShowsAgain()
{
    QVERIFY(logInAsAdmin());
    QAction *show = main()->Action(u"DispExtensionsParamsL"_s);
    show->trigger();
    TVellExtSettings &settings = *panel<TVellExtSettings>();
    QVERIFY(settings.PanelShown());
    const QStringList captions = categoryCaptions(settings);
    categoryOf(settings, u"Ενσημα"_s)->SetCollapsed(true);
    QTest::mouseClick(settings.CloseL, Qt::LeftButton);
    QVERIFY(!settings.PanelShown());
    show->trigger();
    QVERIFY(settings.PanelShown());
    QCOMPARE(categoryCaptions(settings), captions);
    QVERIFY(categoryOf(settings, u"Ενσημα"_s)->Collapsed());
    QCOMPARE(m_env->recorder->count(), 0);
}

void TestSidePanels::buttonFollowsAndRunsItsAction()
{
    QVERIFY(logInAsAdmin());
    main()->Action(u"DispExtensionsParamsL"_s)->trigger();
    const TVellExtSettings &settings = *panel<TVellExtSettings>();
    TOxalCategoryButton *button = categoryOf(settings, u"Κτηματολόγιο"_s)->Buttons().constFirst();
    QAction *action = main()->Action(u"KthmaSettingsL"_s);
    QCOMPARE(button->Action(), action);
    action->setEnabled(false);
    QVERIFY(!button->isEnabled());
    action->setEnabled(true);
    // Its window is not here yet; the click itself is what counts.
    QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
    QSignalSpy runs(action, &QAction::triggered);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(runs.count(), 1);
}

void TestSidePanels::extSettingsCategories()
{
    QVERIFY(logInAsAdmin());
    const TVellExtSettings &settings = *panel<TVellExtSettings>();
    QCOMPARE(settings.width(), 130);
    QCOMPARE(categoryCaptions(settings),
             (QStringList{u"Collection"_s, u"ΕΑΠ:Ιδιοκτησίες"_s, u"Δικόγραφα"_s, u"Αναθέτες/Εξ.Συν"_s, u"Λογιστική"_s,
                          u"ΕΛΤΑ"_s, u"Ενσημα"_s, u"Κτηματολόγιο"_s}));
    QCOMPARE(buttonTexts(*categoryOf(settings, u"Collection"_s)), QStringList{u"Παράμετροι|Παράμετροι Collection"_s});
    QCOMPARE(buttonTexts(*categoryOf(settings, u"ΕΑΠ:Ιδιοκτησίες"_s)),
             (QStringList{u"ΕΑΠ: Είδη Περιουσιακών Στοιχείων|ΕΑΠ: Είδη Περιουσιακών Στοιχείων"_s,
                          u"ΕΑΠ: Είδη Κυριότητας|ΕΑΠ: Είδη Κυριότητας"_s, u"ΕΑΠ: Είδη Βαρών|ΕΑΠ: Είδη Βαρών"_s,
                          u"ΕΑΠ: Τύποι Εγγραφέα Bαρών|ΕΑΠ: Τύποι Εγγραφέα Bαρών"_s}));
    QStringList creditorCaptions;
    for (const QAction *action : main()->actions())
        if (action->objectName().startsWith(u"DefCollCodes"_s))
            creditorCaptions << action->text() + u'|' + action->toolTip();
    QVERIFY(!creditorCaptions.isEmpty());
    QCOMPARE(buttonTexts(*categoryOf(settings, u"Αναθέτες/Εξ.Συν"_s)), creditorCaptions);
    QCOMPARE(buttonTexts(*categoryOf(settings, u"Κτηματολόγιο"_s)),
             (QStringList{u"Ρυθμίσεις|Παράμετροι Κτηματολογίου"_s, u"Πληρεξούσιοι|Στοιχεία Πληρεξουσίων Γραφείου"_s,
                          u"Δ/ντές Κατ/των|Στοιχεία Δ/ντών Τραπεζ.Κατ/των"_s}));
    QCOMPARE(buttonTexts(*categoryOf(settings, u"Δικόγραφα"_s)).size(), 2);
    QCOMPARE(categoryOf(settings, u"Ενσημα"_s)->Buttons().at(2)->toolTip(), u"Νέα Αγορά Ενσήμων"_s);
}

QTEST_MAIN(TestSidePanels)
#include "tst_SidePanels.moc"
