/*
 * Drives real popup notices through the event loop and checks where they stand, how they open and
 * close and which signals clicks on them raise, plus the arithmetic of the margin classes. A
 * typical test creates a notice with newNotice, calls Popup and waits in waitOpen before it
 * measures or clicks, because opening takes time. Closing is followed through a QPointer, which
 * turns null once the notice has been deleted. Open notices share one static stack of occupied
 * heights, so cleanup waits for it to empty before the next test starts.
 */
#include "Oxal_Margins.h"
#include "Oxal_PopupWind.h"
#include "Oxal_TaskBar.h"

#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Upper bound only: qWaitFor returns as soon as its condition holds, so a passing test does not
// spend this time.
constexpr int popupWaitMs = 60000;

// A notice that stays until closed, unless the test says otherwise.
TOxalPopupWind *newNotice(int closeDelay = -1)
{
    auto *notice = new TOxalPopupWind;
    notice->SetCloseDelay(closeDelay);
    notice->SetCaption(u"Υπενθύμιση"_s);
    notice->SetText(u"Προθεσμία αύριο"_s);
    return notice;
}

// The lambda holds a raw pointer, so the notice must stay alive for the whole wait.
bool waitOpen(TOxalPopupWind *notice)
{
    return QTest::qWaitFor([notice] { return notice->FullyOpen(); }, popupWaitMs);
}

int screenHeight()
{
    // Takes the full geometry, not the available one, as notices are expected to sit on the very
    // bottom edge of the screen.
    return QGuiApplication::primaryScreen()->geometry().height();
}

// Replaces the task bar for one test.
struct TTaskBarAt
{
    explicit TTaskBarAt(TOxalTaskBar bar)
    {
        previous = Oxal_SetTaskBarProvider([bar](const QScreen *) { return bar; });
    }
    // QCOMPARE and QVERIFY leave the test function early on failure; restoring in the destructor
    // covers that path too.
    ~TTaskBarAt() { Oxal_SetTaskBarProvider(previous); }
    TOxalTaskBarProvider previous;
};

} // namespace

class TestPopupWind : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        // QtTest calls this after failed tests as well. A height left on the stack would lift the
        // next test's first notice off the bottom edge.
        QVERIFY(QTest::qWaitFor([] { return TOxalPopupWind::StackTops().isEmpty(); }, popupWaitMs));
    }

    void newNoticeDefaults()
    {
        TOxalPopupWind notice;
        QCOMPARE(notice.size(), QSize(300, 116));
        QCOMPARE(notice.HeaderSize(), 22);
        QCOMPARE(notice.CloseDelay(), 5000);
        QCOMPARE(notice.ForegroundColor(), TOxalColor(0xF0CAA6));
        QCOMPARE(notice.PopupLocation, plRight);
        QCOMPARE(notice.Options(), TOxalPopupOptions());
        QVERIFY(notice.WordWrap());
        QVERIFY(!notice.isVisible());
        QCOMPARE(notice.Direction(), TOxalPopupWind::adNone);
    }

    void noticesStackAboveEachOther()
    {
        QPointer<TOxalPopupWind> first = newNotice();
        QPointer<TOxalPopupWind> second = newNotice();
        first->Popup();
        QVERIFY(waitOpen(first));
        const int width = QGuiApplication::primaryScreen()->geometry().width();
        QCOMPARE(first->geometry(), QRect(width - 300 - 16, screenHeight() - 116, 300, 116));
        second->Popup();
        QVERIFY(waitOpen(second));
        QCOMPARE(second->y(), first->y() - 116);
        first->Close();
        QVERIFY(QTest::qWaitFor([&] { return first.isNull(); }, popupWaitMs));
        QPointer<TOxalPopupWind> third = newNotice();
        third->Popup();
        QVERIFY(waitOpen(third));
        // The bottom place is free again, yet the third notice goes on top of the second instead
        // of filling the gap. The stack then holds 2 * 116 = 232 and 3 * 116 = 348, counted from
        // the bottom of the screen.
        QCOMPARE(third->y(), second->y() - 116);
        QCOMPARE(TOxalPopupWind::StackTops(), (QList<int>{232, 348}));
        second->Close();
        third->Close();
    }

    void noDelayStaysUntilClosed()
    {
        QPointer<TOxalPopupWind> notice = newNotice(-1);
        QSignalSpy opened(notice.data(), &TOxalPopupWind::OnPopup);
        notice->Popup();
        QVERIFY(waitOpen(notice));
        QTest::qWait(200);
        QVERIFY(notice->FullyOpen());
        QCOMPARE(opened.count(), 1);
        notice->Close();
        QVERIFY(QTest::qWaitFor([&] { return notice.isNull(); }, popupWaitMs));
    }

    void pointerOnTheNoticeKeepsItOpen()
    {
        QPointer<TOxalPopupWind> notice = newNotice(60);
        notice->Popup();
        QVERIFY(waitOpen(notice));
        QCursor::setPos(notice->geometry().center());
        // More than four times the 60 ms delay, so an ordinary timed close would have started by
        // now.
        QTest::qWait(250);
        QVERIFY(notice->FullyOpen());
        QCursor::setPos(0, 0);
        QVERIFY(QTest::qWaitFor([&] { return notice.isNull(); }, popupWaitMs));
    }

    void growsDownwardUnderABarAtTheTop()
    {
        const TTaskBarAt bar({QRect(0, 0, 800, 30), tbeTop});
        QPointer<TOxalPopupWind> notice = newNotice();
        notice->Popup();
        // Tries to catch the notice while it is still growing: its top edge must already be at 30,
        // with only the height changing. If it is fully open by then, the check in between is
        // skipped.
        QVERIFY(QTest::qWaitFor([&] { return notice->isVisible() && notice->height() > 20; }, popupWaitMs));
        if (!notice->FullyOpen())
            QCOMPARE(notice->y(), 30);
        QVERIFY(waitOpen(notice));
        QCOMPARE(notice->y(), 30);
        QCOMPARE(notice->height(), 116);
        QPointer<TOxalPopupWind> below = newNotice();
        below->Popup();
        QVERIFY(waitOpen(below));
        QCOMPARE(below->y(), 30 + 116);
        notice->Close();
        below->Close();
    }

    void closeButtonClosesAtOnce()
    {
        QPointer<TOxalPopupWind> notice = newNotice();
        notice->SetOptions(aoCloseButton | aoOptionsLink);
        notice->SetButtonText(u"Ρυθμίσεις"_s);
        notice->ClosePicture = QPixmap(12, 12);
        QSignalSpy closeClicks(notice.data(), &TOxalPopupWind::OnCloseClick);
        QSignalSpy optionsClicks(notice.data(), &TOxalPopupWind::OnOptionsClick);
        QSignalSpy closing(notice.data(), &TOxalPopupWind::OnClosing);
        notice->Popup();
        QVERIFY(waitOpen(notice));
        QTest::mouseClick(notice.data(), Qt::LeftButton, {}, notice->OptionsLinkRect().center());
        QCOMPARE(optionsClicks.count(), 1);
        // The expected corner is x = 300 - 12 - 7 = 281 and y = 11 - 6 + 2 = 7: half the 22-pixel
        // header less half the 12-pixel picture, moved down by 2.
        QCOMPARE(notice->CloseButtonRect(), QRect(300 - 12 - 7, 11 - 6 + 2, 12, 12));
        QTest::mouseClick(notice.data(), Qt::LeftButton, {}, notice->CloseButtonRect().center());
        QCOMPARE(closeClicks.count(), 1);
        QCOMPARE(closing.count(), 1);
        // Checked without waiting: the click itself hides the notice at its full height and frees
        // its place on the stack. Only the deletion comes later.
        QVERIFY(!notice->isVisible());
        QCOMPARE(notice->height(), 116);
        QVERIFY(TOxalPopupWind::StackTops().isEmpty());
        QVERIFY(QTest::qWaitFor([&] { return notice.isNull(); }, popupWaitMs));
    }

    void linkOfTheTextReachesTheOwner()
    {
        QPointer<TOxalPopupWind> notice = newNotice();
        notice->SetOptions(aoHtmlText);
        notice->SetText(u"<a href=\"case:12\">ΥΠΟΘΕΣΗΥΠΟΘΕΣΗΥΠΟΘΕΣΗ</a>"_s);
        QSignalSpy links(notice.data(), &TOxalPopupWind::OnLinkClick);
        notice->Popup();
        QVERIFY(waitOpen(notice));
        // The point is (12, 28), 6 pixels below the 22-pixel header and so on the first line of
        // text.
        const QPoint onLink(2 + 10, 22 + 2 + 4);
        QTest::mouseClick(notice.data(), Qt::LeftButton, {}, QPoint(250, 100));
        QCOMPARE(links.count(), 0);
        QTest::mouseClick(notice.data(), Qt::LeftButton, {}, onLink);
        QCOMPARE(links.count(), 1);
        QCOMPARE(links.first().at(1).toString(), u"case:12"_s);
        notice->Close();
    }

    void aHandledCloseKeepsTheNotice()
    {
        // Held by a raw pointer because this notice is expected to survive its close; the test
        // shows it again and deletes it itself.
        auto *notice = newNotice();
        QSignalSpy closes(notice, &TOxalPopupWind::OnClose);
        notice->Popup();
        QVERIFY(waitOpen(notice));
        notice->Close();
        QVERIFY(QTest::qWaitFor([&] { return !notice->InProgress(); }, popupWaitMs));
        // Runs the event loop a little longer, so that a queued deletion would take effect before
        // the notice is used again.
        QTest::qWait(20);
        QCOMPARE(closes.count(), 0);
        notice->Popup();
        QVERIFY(waitOpen(notice));
        QCOMPARE(notice->y(), screenHeight() - 116);
        delete notice;
    }

    void longTextGrowsTheNotice_data()
    {
        QTest::addColumn<bool>("html");
        QTest::addRow("plain text") << false;
        QTest::addRow("mini-HTML with a link") << true;
    }

    // Laid out at the notice's width, the whole text fits above its bottom
    // edge; a short text keeps the height it was given.
    void longTextGrowsTheNotice()
    {
        QFETCH(bool, html);
        const QString sentence = u"Εντοπίστηκαν 7 νέες εκκρεμότητες κατά την εκκίνηση της εφαρμογής και στη συνέχεια. "_s;
        QPointer<TOxalPopupWind> notice = newNotice();
        notice->resize(300, 110);
        if (html) {
            notice->SetOptions(aoHtmlText | aoOptionsLink);
            notice->SetText(sentence.repeated(5) + u"<br> <A href=\"PENDING\">Εμφάνιση Λίστας</A>"_s);
        } else {
            notice->SetText(sentence.repeated(5));
        }
        notice->Popup();
        QVERIFY(waitOpen(notice));
        QVERIFY2(notice->height() > 110, qPrintable(QString::number(notice->height())));
        // The upper limit catches a height that grows far beyond what the text needs.
        QVERIFY(notice->height() < screenHeight() / 2);
        notice->Close();

        QPointer<TOxalPopupWind> shortNotice = newNotice();
        shortNotice->resize(300, 110);
        shortNotice->Popup();
        QVERIFY(waitOpen(shortNotice));
        QCOMPARE(shortNotice->height(), 110);
        shortNotice->Close();
    }

    void marginsAndIndent()
    {
        TOxalMargins margins;
        QSignalSpy changes(&margins, &TOxalIndent::OnChange);
        margins.SetRect(1, 2, 3, 4);
        QCOMPARE(changes.count(), 1);
        // Right and bottom are 100 - 3 = 97 and 50 - 4 = 46. This QRect constructor includes both
        // corners, so the result is 97 wide and 45 high.
        QCOMPARE(margins.AsRect(100, 50), QRect(QPoint(1, 2), QPoint(97, 46)));
        TOxalMargins copy;
        copy.Assign(margins);
        QCOMPARE(copy.AsRect(100, 50), margins.AsRect(100, 50));
        TOxalIndent indent;
        QSignalSpy indentChanges(&indent, &TOxalIndent::OnChange);
        indent.SetLeft(5);
        indent.SetTop(6);
        // Two setters give two signals, whereas SetRect above reported its four values with one.
        QCOMPARE(indentChanges.count(), 2);
        copy.Assign(indent);
        QCOMPARE(copy.Left(), 5);
        // A plain indent has no right side to give, so the 3 copied from the margins earlier must
        // remain.
        QCOMPARE(copy.Right(), 3);
    }
};

QTEST_MAIN(TestPopupWind)
#include "tst_PopupWind.moc"
