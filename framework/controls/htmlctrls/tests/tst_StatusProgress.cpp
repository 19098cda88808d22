/*
 * Drives a status bar's progress panel the way a long loop does and checks the state and pixels
 * that result. There are two routes: Upd_StatusProgress writes to the panel named by the global
 * Appl_ProgressPanel, while the HTMLProgressBar routines are handed the bar and panel indexes and
 * run as Init, then Upd and SetInfo, then Finish. ProgressWindow builds a fresh window with both
 * panels for the tests that need one. The global outlives such a window, so it has to be null
 * again when a test ends.
 */
#include "Oxal_HTMLSBar.h"
#include "Oxal_HTMLStatusPanel.h"
#include "Oxal_HTMLStatusPanels.h"
#include "Oxal_StatusProgress.h"

#include "ControlPixels.h"

#include <QTest>

#include <climits>
#include <functional>
#include <memory>

namespace {

constexpr int kInfoIdx = 0;
constexpr int kProgressIdx = 1;

// A shown window whose status bar holds an information panel and a progress panel.
class ProgressWindow
{
public:
    ProgressWindow()
    {
        m_window.resize(300, 40);
        m_bar = new TOxalHTMLSBar(&m_window);
        m_bar->setGeometry(0, 20, 300, 19);
        m_bar->SetSizeGrip(false);
        // The order of the two Add calls gives the panels the indexes kInfoIdx and kProgressIdx.
        m_bar->Panels().Add()->SetWidth(100);
        TOxalHTMLStatusPanel *progress = m_bar->Panels().Add();
        progress->SetStyle(psProgress);
        progress->SetWidth(180);
        // As the windows' progress panels are designed: the bar counts records.
        progress->Progress().SetIndication(piAbsolute);
        m_window.show();
    }

    QWidget &window() { return m_window; }
    TOxalHTMLSBar *bar() { return m_bar; }
    TOxalHTMLStatusPanel &info() { return *m_bar->Panels().Items(kInfoIdx); }
    TOxalHTMLStatusPanel &panel() { return *m_bar->Panels().Items(kProgressIdx); }
    TProgressStyle &progress() { return panel().Progress(); }
    QImage progressImage()
    {
        return m_bar->grab(m_bar->PanelRect(kProgressIdx)).toImage().convertToFormat(QImage::Format_RGB32);
    }

private:
    QWidget m_window;
    TOxalHTMLSBar *m_bar;
};

// Points the global progress at a panel for one test and clears it after.
class DrivenPanel
{
public:
    // Only the address is stored, so declare the guard after the window: it is then destroyed
    // first, while the panel still exists.
    explicit DrivenPanel(TOxalHTMLStatusPanel &panel) { Appl_ProgressPanel = &panel; }
    ~DrivenPanel() { Appl_ProgressPanel = nullptr; }
};

using ProgressStep = std::function<void(ProgressWindow &)>;

} // namespace

// QTest data columns hold metatypes, so the std::function alias needs this declaration. It
// specialises a Qt template and therefore has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(ProgressStep)

class tst_StatusProgress : public QObject
{
    Q_OBJECT

private slots:
    void updateStatusProgress_data()
    {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("maximum");
        QTest::addColumn<int>("expectedPosition");
        QTest::addColumn<int>("expectedMaximum");
        // The rows start from maximum 50 and position 3. A maximum of 0 is raised to 1, which
        // keeps the range from being empty.
        QTest::newRow("reset") << qint64(0) << qint64(0) << 0 << 1;
        QTest::newRow("capped") << qint64(500) << qint64(100) << 100 << 100;
        // A value of -1 leaves that side alone: the maximum stays at 50 here, and the position
        // stays at 3 in the next row.
        QTest::newRow("position only") << qint64(7) << qint64(-1) << 7 << 50;
        QTest::newRow("maximum only") << qint64(-1) << qint64(80) << 3 << 80;
        // Both numbers exceed what an int holds (2147483647), so each is clamped to INT_MAX
        // instead of wrapping round.
        QTest::newRow("beyond the bar's range") << qint64(5'000'000'000) << qint64(6'000'000'000) << INT_MAX << INT_MAX;
    }

    void updateStatusProgress()
    {
        QFETCH(qint64, position);
        QFETCH(qint64, maximum);
        QFETCH(int, expectedPosition);
        QFETCH(int, expectedMaximum);
        ProgressWindow window;
        window.progress().SetMax(50);
        window.progress().SetPosition(3);
        const DrivenPanel driven(window.panel());
        Upd_StatusProgress(position, maximum);
        QCOMPARE(window.progress().Position(), expectedPosition);
        QCOMPARE(window.progress().Max(), expectedMaximum);
    }

    void updateWithoutPanelDoesNothing()
    {
        // With a null global the call has to return without touching a panel. This relies on
        // earlier tests having cleared the global.
        Upd_StatusProgress(5, 10);
        QVERIFY(!Appl_ProgressPanel);
    }

    // A window that closes while the global still names its panel must not
    // leave the next loop driving freed memory.
    void destroyedPanelIsNoLongerDriven()
    {
        {
            ProgressWindow window;
            // Set by hand because DrivenPanel would clear the global itself and hide whether the
            // panel's destruction does.
            Appl_ProgressPanel = &window.panel();
        }
        QVERIFY(!Appl_ProgressPanel);
        Upd_StatusProgress(5, 10);
    }

    void otherPanelsLeaveTheGlobal()
    {
        ProgressWindow window;
        // The pointer is taken before the delete because panel() looks the panel up by index, and
        // removing the information panel shifts the indexes.
        TOxalHTMLStatusPanel *panel = &window.panel();
        const DrivenPanel driven(*panel);
        window.bar()->Panels().Delete(kInfoIdx);
        QCOMPARE(Appl_ProgressPanel, panel);
    }

    void routinesRunPendingEventsAndRefuseCloses_data()
    {
        // Each row wraps one routine with its arguments, so a single test body covers them. The
        // first row needs the global panel; the others pass the bar.
        QTest::addColumn<ProgressStep>("step");
        QTest::newRow("Upd_StatusProgress") << ProgressStep([](ProgressWindow &window) {
            const DrivenPanel driven(window.panel());
            Upd_StatusProgress(1, 10);
        });
        QTest::newRow("HTMLProgressBar_Init") << ProgressStep([](ProgressWindow &window) {
            HTMLProgressBar_Init(window.bar(), kInfoIdx, kProgressIdx, 10, QStringLiteral("Α"), false, 0);
        });
        QTest::newRow("HTMLProgressBar_Upd") << ProgressStep([](ProgressWindow &window) {
            HTMLProgressBar_Upd(window.bar(), kProgressIdx, 4);
        });
        QTest::newRow("HTMLProgressBar_SetInfo") << ProgressStep([](ProgressWindow &window) {
            HTMLProgressBar_SetInfo(window.bar(), kInfoIdx, QStringLiteral("Β"));
        });
    }

    // Work queued before the step runs during it, but a close requested
    // meanwhile is refused: the loop that drives the bar keeps its window.
    void routinesRunPendingEventsAndRefuseCloses()
    {
        QFETCH(ProgressStep, step);
        ProgressWindow window;
        bool ran = false;
        // A queued call waits until something processes events, and the test does not do so before
        // the step. If ran is true afterwards, the step did it.
        QMetaObject::invokeMethod(&window.window(), [&ran] { ran = true; }, Qt::QueuedConnection);
        QMetaObject::invokeMethod(&window.window(), &QWidget::close, Qt::QueuedConnection);
        step(window);
        QVERIFY(ran);
        // Both calls were queued together, so once the first is known to have run, a window still
        // visible points to a close that was refused and not merely left waiting.
        QVERIFY(window.window().isVisible());
        // The refusal ends with the step: an ordinary close has to succeed again.
        QVERIFY(window.window().close());
    }

    void initSetsUpTheBar_data()
    {
        QTest::addColumn<qint64>("maxRecs");
        QTest::addColumn<bool>("percentageOn");
        QTest::addColumn<TOxalColor>("color");
        QTest::addColumn<int>("expectedMax");
        QTest::addColumn<TOxalColor>("expectedColor");
        // A colour of 0 asks for the default 0xFBB78E, and a count of 0 becomes a maximum of 1.
        // The next row shows the same for -4.
        QTest::newRow("no records, default colour") << qint64(0) << false << TOxalColor(0) << 1 << TOxalColor(0xFBB78E);
        QTest::newRow("negative count") << qint64(-4) << true << TOxalColor(0) << 1 << TOxalColor(0xFBB78E);
        QTest::newRow("own colour") << qint64(250) << true << TOxalColor(0x00FF00) << 250 << TOxalColor(0x00FF00);
    }

    void initSetsUpTheBar()
    {
        QFETCH(qint64, maxRecs);
        QFETCH(bool, percentageOn);
        QFETCH(TOxalColor, color);
        QFETCH(int, expectedMax);
        QFETCH(TOxalColor, expectedColor);
        ProgressWindow window;
        // Leftovers as from an earlier loop: Init has to put the position back to 0 and empty the
        // hint.
        window.progress().SetPosition(40);
        window.info().SetHint(QStringLiteral("παλιά"));
        HTMLProgressBar_Init(window.bar(), kInfoIdx, kProgressIdx, maxRecs, QStringLiteral("Επεξεργασία"),
                             percentageOn, color);
        const TProgressStyle &style = window.progress();
        QCOMPARE(style.Max(), expectedMax);
        QCOMPARE(style.Position(), 0);
        QCOMPARE(style.ShowPercentage(), percentageOn);
        // The one colour goes to all four levels, so the bar keeps its colour as it fills.
        for (TOxalColor level : {style.Level0Color(), style.Level1Color(), style.Level2Color(), style.Level3Color()})
            QCOMPARE(level, expectedColor);
        QCOMPARE(style.BorderColor(), clOxalRed);
        QVERIFY(style.ShowBorder());
        QVERIFY(!style.ShowGradient());
        QVERIFY(style.CompletionSmooth());
        QCOMPARE(window.info().Text(), QStringLiteral("Επεξεργασία"));
        QCOMPARE(window.info().Hint(), QString());
    }

    void withoutInfoPanelOnlyTheBarChanges()
    {
        ProgressWindow window;
        window.info().SetText(QStringLiteral("μένει"));
        // An index of -1 means there is no information panel, and all three routines must then
        // leave the text of panel 0 as it was.
        HTMLProgressBar_Init(window.bar(), -1, kProgressIdx, 10, QStringLiteral("Α"), false, 0);
        HTMLProgressBar_SetInfo(window.bar(), -1, QStringLiteral("Β"));
        HTMLProgressBar_Finish(window.bar(), -1, kProgressIdx);
        QCOMPARE(window.info().Text(), QStringLiteral("μένει"));
    }

    // The bar fills in its colour inside the red border as the loop goes on,
    // and finishing leaves an empty panel without the border.
    void aLoopShowsItsProgress()
    {
        ProgressWindow window;
        // The default 0xFBB78E in QRgb order: its lowest byte 8E is red, then B7 green and FB
        // blue.
        const QRgb fill = qRgb(0x8E, 0xB7, 0xFB);
        const QRgb border = qRgb(0xFF, 0, 0);
        HTMLProgressBar_Init(window.bar(), kInfoIdx, kProgressIdx, 4, QStringLiteral("Α"), false, 0);
        QCOMPARE(countColour(window.progressImage(), window.progressImage().rect(), fill), 0);
        QVERIFY(countColour(window.progressImage(), window.progressImage().rect(), border) > 100);
        HTMLProgressBar_Upd(window.bar(), kProgressIdx, 1);
        const int quarter = countColour(window.progressImage(), window.progressImage().rect(), fill);
        HTMLProgressBar_Upd(window.bar(), kProgressIdx, 3);
        const int threeQuarters = countColour(window.progressImage(), window.progressImage().rect(), fill);
        QVERIFY(quarter > 100);
        // Three records of four fill about three times the area of one. Asking for more than twice
        // leaves room for the border and rounding.
        QVERIFY(threeQuarters > 2 * quarter);
        HTMLProgressBar_SetInfo(window.bar(), kInfoIdx, QStringLiteral("Γραμμή 3"));
        QCOMPARE(window.info().Text(), QStringLiteral("Γραμμή 3"));
        HTMLProgressBar_Finish(window.bar(), kInfoIdx, kProgressIdx);
        QCOMPARE(window.info().Text(), QString());
        QCOMPARE(window.progress().Position(), 0);
        QVERIFY(!window.progress().ShowPercentage());
        QCOMPARE(countColour(window.progressImage(), window.progressImage().rect(), fill), 0);
        QCOMPARE(countColour(window.progressImage(), window.progressImage().rect(), border), 0);
    }

    void statusPanelStyle()
    {
        ProgressWindow window;
        TProgressStyle &style = window.progress();
        // These differ from the values expected below, so the checks pass only if
        // Init_StatusProgressPanel sets them back.
        style.SetMin(5);
        style.SetShowBorder(true);
        style.SetStacked(true);
        style.SetAllColorsLikeFirst(true);
        Init_StatusProgressPanel(&window.panel());
        // Red is the lowest byte, so 0x00B3B3FF is red FF with green and blue at B3. Unlike
        // HTMLProgressBar_Init, this routine gives each level its own colour.
        QCOMPARE(style.Level0Color(), TOxalColor(0x00B3B3FF));
        QCOMPARE(style.Level1Color(), TOxalColor(0x00FFB0B0));
        QCOMPARE(style.Level2Color(), TOxalColor(0x0093F7AC));
        QCOMPARE(style.Level3Color(), OxalSystemColor(scBtnFace));
        QCOMPARE(style.Indication(), piAbsolute);
        QCOMPARE(style.Level1Perc(), 33);
        QCOMPARE(style.Level2Perc(), 66);
        QCOMPARE(style.Min(), 0);
        QVERIFY(style.CompletionSmooth());
        QVERIFY(!style.AllColorsLikeFirst());
        QVERIFY(!style.ShowPercentage());
        QVERIFY(!style.ShowGradient());
        QVERIFY(!style.ShowBorder());
        QVERIFY(!style.Stacked());
    }
};

QTEST_MAIN(tst_StatusProgress)
#include "tst_StatusProgress.moc"
