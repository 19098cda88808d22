/*
 * Checks the registry of open windows in GlWind. CreateMDI and CreateSDI enter a form in a slot
 * with its kind and key, the lookups search by both, and closing or destroying the form releases
 * the slot. Slots are counted from 1 and the lowest free one is taken. Cases that open forms build
 * a TFormsTestEnv first and rely on starting with an empty registry.
 */
#include "FormsTestEnv.h"

#include "Oxal_MessageRecorder.h"

#include <QMdiSubWindow>
#include <QtTest>

using namespace Qt::StringLiterals;

class tst_WindLib : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void freshRegistry()
    {
        Init_GlWindArray();
        // -999999 marks a slot that has not been used since the start. A slot whose window was
        // closed holds 0 instead, as closingFreesTheSlotForTheNext shows.
        QCOMPARE(GlWind.W[1].KIND, -999999);
        QCOMPARE(GlWind.W[200].KIND, -999999);
        QCOMPARE(GlWind.W[1].PKeyV, QVariant(QString()));
        QVERIFY(!GlWind.W[1].wact);
    }

    // If the key does not count, a window of the right kind is found with any of the keys tried.
    // If it counts, numbers are compared by value, so 5 equals 5.0, but a text never equals a
    // number and texts must match in case. A null key is not found even by another null.
    void keyLookup_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariant>("key");
        QTest::addColumn<bool>("keyCounts");
        QTest::addColumn<QVariant>("lookupKey");
        QTest::addColumn<bool>("found");
        QTest::newRow("key ignored: any key") << 301 << QVariant(0) << false << QVariant(77) << true;
        QTest::newRow("key ignored: a text") << 301 << QVariant(0) << false << QVariant(u"x"_s) << true;
        QTest::newRow("same key") << 300 << QVariant(5) << true << QVariant(5) << true;
        QTest::newRow("other key") << 300 << QVariant(5) << true << QVariant(6) << false;
        QTest::newRow("number by value") << 300 << QVariant(5) << true << QVariant(5.0) << true;
        QTest::newRow("text against number") << 300 << QVariant(5) << true << QVariant(u"5"_s) << false;
        QTest::newRow("texts exactly") << 300 << QVariant(u"Α1"_s) << true << QVariant(u"α1"_s) << false;
        QTest::newRow("null key never found") << 300 << QVariant() << true << QVariant() << false;
        QTest::newRow("key ignored: the same key") << 300 << QVariant(5) << false << QVariant(5) << true;
    }

    void keyLookup()
    {
        QFETCH(int, kind);
        QFETCH(QVariant, key);
        QFETCH(bool, keyCounts);
        QFETCH(QVariant, lookupKey);
        QFETCH(bool, found);
        TFormsTestEnv env;
        auto *form = TOxalFormF::CreateMDI<TTestForm>(kind, key, keyCounts, false);
        QVERIFY(form);
        QCOMPARE(Find_WindowForm(kind, lookupKey) == form, found);
        // The kind must match in every row, including those where the key is ignored.
        QCOMPARE(Find_WindowForm(kind + 1, lookupKey), nullptr);
        QCOMPARE(form->idxpos, 1);
        QCOMPARE(form->internWindKind, kind);
        // The form keeps the key it was given, even when lookups ignore it.
        QCOMPARE(form->OxalFormKeyVariant, key);
    }

    void twoWindowsOfOneKind()
    {
        TFormsTestEnv env;
        auto *first = TOxalFormF::CreateMDI<TTestForm>(520, 10, true, false);
        auto *second = TOxalFormF::CreateMDI<TTestForm>(520, 11, true, false);
        QCOMPARE(Find_WindowForm(520, 10), first);
        QCOMPARE(Find_WindowForm(520, 11), second);
        TOxalArrayOfForm forms;
        QCOMPARE(Get_OpenWindowsByKind(520, forms), 2);
        QCOMPARE(forms, (TOxalArrayOfForm{first, second}));
        // FindOpenWindow gives a slot number, or -1 if there is none, and Get_GlWindForm turns the
        // number into the form.
        QCOMPARE(Get_GlWindForm(FindOpenWindow(520, 11)), second);
    }

    void closingFreesTheSlotForTheNext()
    {
        TFormsTestEnv env;
        auto *first = TOxalFormF::CreateMDI<TTestForm>(300, 1, true, false);
        TOxalFormF::CreateMDI<TTestForm>(300, 2, true, false);
        QVERIFY(first->CloseWindow());
        QCOMPARE(GlWind.W[1].KIND, 0);
        QVERIFY(!GlWind.W[1].wact);
        QCOMPARE(FindOpenWindow(300, 1), -1);
        // Slot 2 is still taken by the second window, so this form has to go into slot 1, which
        // was just released.
        auto *third = TOxalFormF::CreateMDI<TTestForm>(301, 0, false, false);
        QCOMPARE(third->idxpos, 1);
    }

    void destroyedWindowLeavesTheRegistry()
    {
        TFormsTestEnv env;
        auto *form = TOxalFormF::CreateMDI<TTestForm>(300, 1, true, false);
        // Deleting the frame takes the form with it and goes round CloseWindow, so the registry
        // must be cleared by the destruction itself.
        delete form->MdiFrame();
        QCOMPARE(FindOpenWindow(300, 1), -1);
        QVERIFY(!GlWind.W[1].wact);
    }

    void window200IsRefused()
    {
        TFormsTestEnv env;
        TOxalMessageRecorder recorder;
        // These windows fill slots 1 to 199. The registry does have a slot 200, but it is kept
        // empty, so the next window is refused.
        for (int i = 0; i < 199; ++i)
            QVERIFY(TOxalFormF::CreateSDI<TTestForm>(400, i, true));
        QCOMPARE(recorder.count(), 0);
        // The number of top-level widgets before and after shows that a refused form leaves no
        // stray widget behind.
        const int childrenBefore = int(qApp->topLevelWidgets().size());
        QCOMPARE(TOxalFormF::CreateMDI<TTestForm>(401, 0, false, false), nullptr);
        QCOMPARE(TOxalFormF::CreateSDI<TTestForm>(401, 0, false), nullptr);
        QCOMPARE(int(qApp->topLevelWidgets().size()), childrenBefore);
        QCOMPARE(env.main->MdiArea()->subWindowList().size(), 0);
        QCOMPARE(recorder.count(), 2);
        QCOMPARE(recorder.last().text, u"Too much open windows!\rClose Some!"_s);
        QCOMPARE(recorder.last().kind, int(mtaWarning));
        QCOMPARE(recorder.last().buttons, QStringList{OxalCap_Cancel});
        QCOMPARE(recorder.last().escButton, 0);
        QVERIFY(!GlWind.W[200].wact);
        QCOMPARE(GlWind.W[200].KIND, -999999);
        TOxalArrayOfForm forms;
        // The 199 forms are collected through the registry and deleted here, so they do not
        // outlive the case.
        Get_OpenWindowsByKind(400, forms);
        qDeleteAll(forms);
    }

    void showOpenWindowBringsItBack()
    {
        TFormsTestEnv env;
        auto *form = TOxalFormF::CreateMDI<TTestForm>(300, 4, true, false);
        form->MdiFrame()->showMinimized();
        TOxalFormF *shown = nullptr;
        QVERIFY(ShowOpenWindow(300, 4, shown));
        QCOMPARE(shown, form);
        QVERIFY(!form->MdiFrame()->isMinimized());
        QCOMPARE(env.main->MdiArea()->activeSubWindow(), form->MdiFrame());

        // A hidden window is a separate case from a minimized one, and both have to become visible
        // again.
        form->MdiFrame()->hide();
        QVERIFY(ShowOpenWindow(300, 4, shown));
        QVERIFY(form->MdiFrame()->isVisible());
        QVERIFY(!ShowOpenWindow(300, 5, shown));
        // On failure the output is set to null, so the form found by the earlier call does not
        // linger in it.
        QCOMPARE(shown, nullptr);
    }

    void newRecordKeyReplaced()
    {
        TFormsTestEnv env;
        auto *form = TOxalFormF::CreateMDI<TTestForm>(300, -100, true, false);
        // The key is exchanged in the slot the form already has. From then on the form is found by
        // 4711 and no longer by -100.
        form->SetRecID_InWindArray(4711);
        QCOMPARE(Find_WindowForm(300, -100), nullptr);
        QCOMPARE(Find_WindowForm(300, 4711), form);
    }

    void closeOpenWindowRespectsRefusal()
    {
        TFormsTestEnv env;
        TOxalMessageRecorder recorder;
        auto *form = TOxalFormF::CreateMDI<TTestForm>(300, 8, true, false);
        // A busy form refuses to close, and it must then stay in the registry so that it can still
        // be found. Once it is no longer busy, the same call closes it.
        form->Form_Is_Busy = true;
        CloseOpenWindow(300, 8);
        QCOMPARE(Find_WindowForm(300, 8), form);
        form->Form_Is_Busy = false;
        CloseOpenWindow(300, 8);
        QCOMPARE(Find_WindowForm(300, 8), nullptr);
    }
};

QTEST_MAIN(tst_WindLib)
#include "tst_WindLib.moc"
