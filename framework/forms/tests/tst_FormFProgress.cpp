// A window's own progress in its status bar: what the three routines show,
// and that an update inside a run lets the waiting work in (a timer, a
// request to close, which the run answers), while outside a run it only
// paints and a close waits.

#include "FormsTestEnv.h"

#include <Oxal_HTMLSBar.h>
#include <Oxal_HTMLStatusPanel.h>
#include <Oxal_HTMLStatusPanels.h>
#include <Oxal_LongRun.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_StatusProgress.h>

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kProgressIdx = 0;
constexpr int kInfoIdx = 1;

class TProgressForm : public TOxalFormF
{
public:
    TProgressForm()
    {
        Bar = new TOxalHTMLSBar(this);
        TOxalHTMLStatusPanel *progress = Bar->Panels().Add();
        progress->SetStyle(psProgress);
        Init_StatusProgressPanel(progress);
        Bar->Panels().Add();
        (new QVBoxLayout(this))->addWidget(Bar);
    }

    TOxalHTMLStatusPanel *panel(int index) { return Bar->Panels().Items(index); }

    TOxalHTMLSBar *Bar;
};

} // namespace

class tst_FormFProgress : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TFormsTestEnv>();
        m_messages = std::make_unique<TOxalMessageRecorder>();
        m_form = TOxalFormF::CreateMDI<TProgressForm>(4711, 0, true, false);
        m_form->show();
    }

    void cleanup()
    {
        delete m_form;
        m_messages.reset();
        m_env.reset();
    }

    void routinesDriveTheStatusBar()
    {
        m_form->HTMLProgressBar_Init(m_form->Bar, kInfoIdx, clOxalBlack, true, QStringLiteral("Εξαγωγή"), 10,
                                     kProgressIdx);
        const TProgressStyle &progress = m_form->panel(kProgressIdx)->Progress();
        QCOMPARE(m_form->panel(kInfoIdx)->Text(), QStringLiteral("Εξαγωγή"));
        QCOMPARE(progress.Max(), 10);
        QVERIFY(progress.ShowPercentage());
        m_form->HTMLProgressBar_Upd(m_form->Bar, kProgressIdx, 5);
        QCOMPARE(progress.GaugePercentage(), 50);
        m_form->HTMLProgressBar_Finish(m_form->Bar, kInfoIdx, kProgressIdx);
        QCOMPARE(m_form->panel(kInfoIdx)->Text(), QString());
        QCOMPARE(progress.Position(), 0);
        QVERIFY(!progress.ShowPercentage());
    }

    // A long pass that updates its progress inside its run can be reached
    // meanwhile; its window stays open while the run refuses, and closes once
    // the pass is over.
    void updateInARunLetsWaitingWorkRun()
    {
        bool timerRan = false;
        {
            TOxalLongRun run(m_form);
            run.SetCloseRefusal(m_form->mess_FormCantBeClosed);
            QTimer::singleShot(0, m_form, [&] { timerRan = true; });
            QMetaObject::invokeMethod(m_form, [this] { m_form->CloseWindow(); }, Qt::QueuedConnection);
            m_form->HTMLProgressBar_Init(m_form->Bar, kInfoIdx, 0, false, QString(), 100, kProgressIdx);
            QVERIFY(!timerRan);
            m_form->HTMLProgressBar_Upd(m_form->Bar, kProgressIdx, 1);
            QVERIFY(timerRan);
            QVERIFY(m_form);
            QCOMPARE(m_messages->count(), 1);
            QCOMPARE(m_messages->last().text, m_form->mess_FormCantBeClosed);
        }
        QVERIFY(m_form->CloseWindow());
        QTRY_VERIFY(!m_form);
    }

    // Outside a run an update paints, and nothing closes meanwhile.
    void updateOutsideARunKeepsTheWindow()
    {
        QMetaObject::invokeMethod(m_form, [this] { m_form->CloseWindow(); }, Qt::QueuedConnection);
        m_form->HTMLProgressBar_Upd(m_form->Bar, kProgressIdx, 1);
        QVERIFY(m_form);
        QVERIFY(m_form->isVisible());
        QCOMPARE(m_messages->count(), 0);
    }

private:
    std::unique_ptr<TFormsTestEnv> m_env;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    QPointer<TProgressForm> m_form;
};

QTEST_MAIN(tst_FormFProgress)
#include "tst_FormFProgress.moc"
