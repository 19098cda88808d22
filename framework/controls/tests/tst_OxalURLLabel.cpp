/*
 * Checks a clickable address label: its look, the URL each label type opens, and its reaction to
 * press and hover. Tests that click first create a TURLOpenings, which swaps the global link
 * opener for a recorder, so the URLs land in a list the test can compare. Look-only tests read the
 * palette and font directly, and mouse tests show a parent window first. QTEST_MAIN runs each
 * private slot, feeding a slot from its _data partner where there is one.
 */
#include "ControlsTestSupport.h"
#include "OxalURLLabel.h"
#include "Oxal_Colors.h"
#include "Oxal_ControlColors.h"
#include "Oxal_LinkOpener.h"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// Records what the label would hand to the desktop.
struct TURLOpenings
{
    // The opener that was installed before comes back as the return value and is kept for the
    // destructor. The lambda holds this, so the object must stay where it was built.
    TURLOpenings() : previous(Oxal_SetLinkOpener([this](const QUrl &url) { opened.append(url.toString()); })) {}
    // Restoring the former opener matters because the installed lambda would otherwise point at a
    // dead object.
    ~TURLOpenings() { Oxal_SetLinkOpener(previous); }
    // Declared before previous, so the list already exists when the initialiser of previous
    // installs the lambda that appends to it.
    QStringList opened;
    TOxalLinkOpener previous;
};

QColor urlTextColour(const TOxalURLLabel &label)
{
    return label.palette().color(QPalette::WindowText);
}

} // namespace

class TestOxalURLLabel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void createdAsAWebLink();
    void clickOpensTheAddress_data();
    void clickOpensTheAddress();
    void pressedLook();
    void effect98Hover();
    void underlineByTypeAndEffect();
};

void TestOxalURLLabel::createdAsAWebLink()
{
    TOxalURLLabel label;
    QCOMPARE(label.LabelType(), hmHTTP);
    QCOMPARE(label.URLColStd(), clBlue);
    QCOMPARE(label.URLColPre(), clRed);
    QVERIFY(label.font().underline());
    QCOMPARE(urlTextColour(label), QColor(Qt::blue));
    QCOMPARE(label.cursor().shape(), Qt::PointingHandCursor);
}

void TestOxalURLLabel::clickOpensTheAddress_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("opened");
    QTest::newRow("mail") << int(hmMAIL) << u"info@example.gr"_s << QStringList{u"mailto:info@example.gr"_s};
    QTest::newRow("web") << int(hmHTTP) << u"www.example.gr"_s << QStringList{u"http://www.example.gr"_s};
    QTest::newRow("ftp") << int(hmFTP) << u"ftp.example.gr"_s << QStringList{u"ftp://ftp.example.gr"_s};
    // A custom label expects no URL at all, not even the bare caption.
    QTest::newRow("custom") << int(hmCUSTOM) << u"www.example.gr"_s << QStringList();
}

void TestOxalURLLabel::clickOpensTheAddress()
{
    QFETCH(int, type);
    QFETCH(QString, caption);
    QFETCH(QStringList, opened);
    TURLOpenings openings;
    QWidget window;
    auto *label = new TOxalURLLabel(&window);
    label->setText(caption);
    label->SetLabelType(TLabelType(type));
    label->setGeometry(10, 10, 150, 20);
    QVERIFY(showAndActivate(window));
    int clicks = 0;
    label->OnClick = [&](QObject *) { ++clicks; };
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(openings.opened, opened);
    // The handler is expected to run once for each type, including the custom one that opens
    // nothing.
    QCOMPARE(clicks, 1);
}

void TestOxalURLLabel::pressedLook()
{
    TURLOpenings openings;
    QWidget window;
    auto *label = new TOxalURLLabel(&window);
    label->setText(u"www.example.gr"_s);
    label->setGeometry(10, 10, 150, 20);
    label->SetAllowDown(true);
    QVERIFY(showAndActivate(window));
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(5, 5));
    // While pressed, the label sits one pixel lower: y goes from 10 to 11.
    QCOMPARE(label->pos(), QPoint(10, 11));
    QCOMPARE(urlTextColour(*label), QColor(Qt::red));
    // The label has moved down by one, so its own (5, 4) is the same window point, (15, 15), as
    // the press at (5, 5).
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(5, 4));
    QCOMPARE(label->pos(), QPoint(10, 10));
    QCOMPARE(urlTextColour(*label), QColor(Qt::blue));
    QCOMPARE(openings.opened.size(), 1);
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(5, 5));
    // x = 400 lies far outside the 150-pixel label, so this release must not open the address and
    // the count stays at 1.
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(400, 5));
    QCOMPARE(openings.opened.size(), 1);
}

void TestOxalURLLabel::effect98Hover()
{
    QWidget window;
    auto *label = new TOxalURLLabel(&window);
    label->setText(u"www.example.gr"_s);
    label->setGeometry(10, 10, 150, 20);
    label->SetEffect98(true);
    QVERIFY(!label->font().underline());
    QVERIFY(showAndActivate(window));
    // The event is built and sent by hand, so the result doesn't depend on where the real pointer
    // is.
    QEnterEvent enter(QPointF(5, 5), QPointF(15, 15), QPointF(15, 15));
    QCoreApplication::sendEvent(label, &enter);
    QCOMPARE(urlTextColour(*label), QColor(Qt::red));
    QVERIFY(label->font().underline());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(label, &leave);
    QCOMPARE(urlTextColour(*label), QColor(Qt::blue));
    QVERIFY(!label->font().underline());
    // Leaving the effect brings the underline back at once, with no hover needed.
    label->SetEffect98(false);
    QVERIFY(label->font().underline());
}

void TestOxalURLLabel::underlineByTypeAndEffect()
{
    TOxalURLLabel label;
    label.SetEffect98(true);
    label.SetLabelType(hmMAIL);
    QVERIFY(!label.font().underline());
    label.SetLabelType(hmCUSTOM);
    // A custom label stays without underline even with the effect off, while the FTP type below
    // gets one in the same state.
    label.SetEffect98(false);
    QVERIFY(!label.font().underline());
    label.SetLabelType(hmFTP);
    QVERIFY(label.font().underline());
    label.SetURLColStd(clGreen);
    QCOMPARE(urlTextColour(label), QColor(0, 128, 0));
}

QTEST_MAIN(TestOxalURLLabel)
#include "tst_OxalURLLabel.moc"
