/*
 * Runs two workstations on one test office: the first drives the windows and the second listens
 * for the notices their changes cause. A test calls start once, begin and end around each case,
 * and finish at the close; after a false from start the desk is only partly built. Notices reach
 * the list through hooks on the second workstation, so noticesOf has to drain it while waiting.
 * Picker answers take another path, through the CallBack of a TPlacesCaller.
 */
#pragma once

// The desk the tests of the registers of places work at: the demo user's
// workstation with the product's application information, globals form and
// main window as at start-up, a second user's workstation that hears the
// change notices, a message recorder, and a window that opens pickers and
// records what they hand back.

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_FormF.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_LangLib.h>
#include <Oxal_MainFormF.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_UserRightsLoad.h>

#include <QDir>
#include <QList>
#include <QPointer>
#include <QTemporaryDir>
#include <QVariant>
#include <QtTest>

#include <memory>
#include <tuple>

// A window that asks a picker and keeps each answer: the reason and the values.
class TPlacesCaller : public TOxalFormF
{
public:
    static constexpr int WindowKind = 5726;
    struct Answer
    {
        int reason;
        TVarArr_Type values;
    };
    // Var_Arr is shared by the whole application, so its values are copied at once, before another
    // picker can overwrite them.
    void CallBack(TOxalFormF *, int What, void *) override { answers.append({What, Appl_Info->Var_Arr}); }
    QList<Answer> answers;
};

class TPlacesTestDesk
{
public:
    bool start()
    {
        Oxal_InitFrameworkTexts();
        OxalAlert_Init_Language(1);
        if (!office.start())
            return false;
        demo = std::make_unique<TTestWorkstation>(office, QStringLiteral("PC-01"));
        giorgos = std::make_unique<TTestWorkstation>(office, QStringLiteral("PC-02"));
        // The second login is tried only when the first succeeded.
        if (!demo->logInDrainingByHand(QStringLiteral("DEMO"), Uni_UpperCase(TTestOffice::demoPassword()))
            || !giorgos->logInDrainingByHand(QStringLiteral("GIORGOS"), Uni_UpperCase(TTestOffice::demoPassword())))
            return false;
        // The call needs somewhere to put the time, but only its success matters here.
        TDateTime serverNow = 0;
        if (!demo->dm.Get_AS_Info({}, serverNow))
            return false;
        // What the second user hears of the three registers.
        for (const int table : {24, 25, 59})
            giorgos->dm.NoticeHooks.OnRecord(table, [this, table](int id, int action) {
                // The hook holds a pointer to this desk, so the desk must not move or go while the
                // second workstation can still deliver.
                notices.append({table, id, action});
            });
        info.Init_Info();
        // The settings, layouts and exports of the run, in a folder of its own.
        for (const char *folder : {"Private", "Reports", "Temp", "TemplatesXLS"})
            QDir().mkpath(dir.filePath(QLatin1String(folder)));
        info.FilesInfo->Private_Path = dir.filePath(QStringLiteral("Private/"));
        info.FilesInfo->Local_IniFName = dir.filePath(QStringLiteral("Private/User_Tavrion.ini"));
        info.FilesInfo->Report_path = dir.filePath(QStringLiteral("Reports/"));
        info.FilesInfo->Temp_Path = dir.filePath(QStringLiteral("Temp/"));
        info.FilesInfo->XLSTempl_Path = dir.filePath(QStringLiteral("TemplatesXLS/"));
        info.Appl_DisplayLang = 1;
        // Taken from the logged-in workstation, so that the help tables below load for the same
        // schema version.
        info.Curr_DbSchemaVers = demo->info.Curr_DbSchemaVers;
        // These pointers lead to members of this desk and of the first workstation, and are set
        // before the forms are built. finish clears them.
        Appl_Info = &info;
        Vell_ApplInfo = &info;
        User_Info = &demo->user;
        globals = std::make_unique<TVellGlobF>();
        info.Appl_GlobalsForm = globals.get();
        info.Appl_DataModule = &demo->dm;
        Vell_ReLoad_CurrUser(*globals, demo->dm, demo->user, false, false);
        Vell_Load_HelpTables(*globals, demo->dm, 255, info.Curr_DbSchemaVers);
        main = std::make_unique<TOxalMainFormF>();
        info.MainForm = main.get();
        main->resize(1200, 900);
        main->show();
        return true;
    }

    void begin()
    {
        Init_GlWindArray();
        // Drained before the list is cleared: late notices of the previous test still arrive
        // through the hooks and are then thrown away. The other way round they would count for the
        // new test.
        giorgos->dm.drain();
        notices.clear();
        // Set again, so that a test which changed the version does not pass it on to the next.
        info.Curr_DbSchemaVers = demo->info.Curr_DbSchemaVers;
        messages = std::make_unique<TOxalMessageRecorder>();
    }

    // Closes every window the test left open.
    void end()
    {
        // Guarded pointers, because closing one window may delete another in the list; such an
        // entry turns null and is skipped.
        QList<QPointer<TOxalFormF>> open;
        for (int slot = 1; slot < 200; ++slot)
            if (TOxalFormF *form = Get_GlWindForm(slot))
                open.append(form);
        for (const QPointer<TOxalFormF> &form : std::as_const(open))
            if (form) {
                // Both flags are set before CloseWindow, so the close finds a form marked for
                // immediate exit and without changes.
                form->immed_exit = true;
                form->is_changed = false;
                form->CloseWindow();
            }
        // Waits until the windows are really deleted, not just hidden. On a timeout it returns
        // here and the resets below don't run.
        QTRY_VERIFY(std::all_of(open.cbegin(), open.cend(), [](const auto &form) { return form.isNull(); }));
        messages.reset();
        info.Holders_Info.ShowReport_Holder = nullptr;
        info.Holders_Info.MakeSheetReport_Holder = nullptr;
        Init_GlWindArray();
    }

    void finish()
    {
        // The forms go first, while the global pointers still lead to live objects. The
        // workstations follow after the pointers are cleared, since User_Info and the data module
        // belong to the first one.
        main.reset();
        globals.reset();
        Appl_Info = nullptr;
        Vell_ApplInfo = nullptr;
        User_Info = nullptr;
        giorgos.reset();
        demo.reset();
    }

    TPlacesCaller *caller()
    {
        auto *window = TOxalFormF::CreateMDI<TPlacesCaller>(TPlacesCaller::WindowKind, 0, false, false);
        window->show();
        return window;
    }

    int count(const QString &sql, const QList<QVariant> &params = {})
    {
        // The query must answer at least one row, as a select count without grouping does.
        return office.query(sql, params).rows.at(0).at(0).toInt();
    }

    // Waits for `count` notices of the table at the second user's; what came.
    QList<QPair<int, int>> noticesOf(int table, int count)
    {
        // Filters afresh on each call, because every drain may add to the list.
        const auto of = [this, table] {
            QList<QPair<int, int>> found;
            for (const auto &[noticeTable, id, action] : std::as_const(notices))
                if (noticeTable == table)
                    found.append({id, action});
            return found;
        };
        // At most 50 rounds of 100 ms, so about five seconds. It stops as soon as enough notices
        // are there, and after the last round returns what came, which may be fewer. A count of 0
        // returns at once without waiting or draining, so it can't prove that no notice follows.
        for (int round = 0; round < 50 && of().size() < count; ++round) {
            QTest::qWait(100);
            giorgos->dm.drain();
        }
        return of();
    }

    QStringList texts() const
    {
        QStringList shown;
        // Reads the recorder made by begin, so it must be called before end releases it.
        for (const TOxalMessageRequest &request : messages->messages())
            shown << request.text;
        return shown;
    }

    // Declared before the workstations and so destroyed after them, as they are built on it.
    TTestOffice office;
    QTemporaryDir dir;
    std::unique_ptr<TTestWorkstation> demo;
    std::unique_ptr<TTestWorkstation> giorgos;
    TVell_ApplInfo info;
    std::unique_ptr<TVellGlobF> globals;
    std::unique_ptr<TOxalMainFormF> main;
    std::unique_ptr<TOxalMessageRecorder> messages;
    QList<std::tuple<int, int, int>> notices;
};
