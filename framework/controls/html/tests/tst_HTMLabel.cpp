#include "Oxal_HTMLabel.h"

#include "Oxal_HTMLPicture.h"
#include "Oxal_LinkOpener.h"
#include "Oxal_PictureContainer.h"

#include "HTMLPixels.h"

#include <QBuffer>
#include <QHelpEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

namespace {

QFont fixedFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(10);
    return font;
}

// Records what the desktop would open while it lives.
class OpenerRecorder
{
public:
    OpenerRecorder()
        : m_previous(Oxal_SetLinkOpener([this](const QUrl &url) { opened.append(url); }))
    {
    }
    ~OpenerRecorder() { Oxal_SetLinkOpener(m_previous); }
    QList<QUrl> opened;

private:
    TOxalLinkOpener m_previous;
};

} // namespace

class TestHTMLabel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void linesJoinDirectly();
    void startsWithItsDefaults();
    void anchorTargetsGoWhereTheyBelong_data();
    void anchorTargetsGoWhereTheyBelong();
    void clickBesideAnchorsDoesNothing();
    void hoverFollowsThePointer();
    void hoverLookIsPainted();
    void autoSizingGrowsToTheText();
    void verticalAlignment_data();
    void verticalAlignment();
    void framesMoveTextAndHitTestAlike();
    void highlightAndMarkWrapPlainText();
    void endUpdateNeverGoesBelowZero();
    void textChangeClearsThePictureCache();
    void anchorHintShowsTheTarget();
    void printDrawsOnAnotherCanvas();

private:
    QPoint anchorPoint(const QString &before) const;

    std::unique_ptr<TOxalHTMLabel> m_label;
};

void TestHTMLabel::init()
{
    m_label = std::make_unique<TOxalHTMLabel>();
    m_label->setFont(fixedFont());
    m_label->SetColor(clOxalWhite);
    m_label->resize(320, 80);
    m_label->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_label.get(), 60000));
}

void TestHTMLabel::cleanup() { m_label.reset(); }

// A point inside the first anchor of a one-line text that begins with before.
QPoint TestHTMLabel::anchorPoint(const QString &before) const
{
    const QFontMetrics fm(m_label->font(), m_label.get());
    return QPoint(1 + fm.horizontalAdvance(before) + 4, fm.height() / 2);
}

void TestHTMLabel::linesJoinDirectly()
{
    m_label->SetHTMLText({QStringLiteral("a"), QStringLiteral("b")});
    QCOMPARE(m_label->GetFullHTMLText(), QStringLiteral("ab"));
    QCOMPARE(m_label->Text(), QStringLiteral("ab"));
    m_label->SetHTMLText({QStringLiteral("<B>Ονοματεπώνυμο</B>\r\n:<BR>x")});
    QCOMPARE(m_label->GetFullHTMLText(), QStringLiteral("<B>Ονοματεπώνυμο</B>:<BR>x"));
    QCOMPARE(m_label->Text(), QStringLiteral("Ονοματεπώνυμο:\r\nx"));
    const QFontMetrics fm(m_label->font(), m_label.get());
    m_label->SetHTMLText({QStringLiteral("a"), QStringLiteral("b")});
    QCOMPARE(m_label->HTMLSize().height(), fm.height() + qMax(0, fm.leading()));
}

void TestHTMLabel::startsWithItsDefaults()
{
    TOxalHTMLabel label;
    QVERIFY(label.HTMLText().isEmpty());
    QCOMPARE(label.URLColor(), TOxalColor(0xFF0000));
    QCOMPARE(label.ShadowColor(), TOxalColor(0x808080));
    QCOMPARE(label.ShadowOffset(), 2);
    QCOMPARE(label.BevelWidth(), 1);
    QCOMPARE(label.BorderWidth(), 0);
    QCOMPARE(label.BorderColor(), TOxalColor(0));
    QCOMPARE(label.HoverColor(), clNone);
    QCOMPARE(label.HoverFontColor(), clNone);
    QCOMPARE(label.ColorTo(), clNone);
    QCOMPARE(label.AutoSizeType(), asVertical);
    QCOMPARE(label.VAlignment(), tvaTop);
    QCOMPARE(label.GradientType(), gtFullHorizontal);
    QVERIFY(!label.Hover() && !label.AutoSizing() && !label.Ellipsis());
    QCOMPARE(label.Version(), QStringLiteral("1.7.5.6"));
    QCOMPARE(label.GetVersionNumber(), quint32(0x01070506));
}

void TestHTMLabel::anchorTargetsGoWhereTheyBelong_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("desktop");
    QTest::newRow("internal") << QStringLiteral("EN_ID|7") << int(Qt::LeftButton) << false;
    QTest::newRow("internal, right button") << QStringLiteral("YP_ID|12") << int(Qt::RightButton) << false;
    QTest::newRow("mail") << QStringLiteral("mailto:grammateia@example.gr") << int(Qt::LeftButton) << true;
    QTest::newRow("mail, right button") << QStringLiteral("mailto:a@example.gr") << int(Qt::RightButton) << true;
    QTest::newRow("web") << QStringLiteral("https://example.gr/nomos") << int(Qt::LeftButton) << true;
    QTest::newRow("local file") << QStringLiteral("file:///etc/passwd") << int(Qt::LeftButton) << false;
    QTest::newRow("network share") << QStringLiteral("smb://server/share") << int(Qt::LeftButton) << false;
}

void TestHTMLabel::anchorTargetsGoWhereTheyBelong()
{
    QFETCH(QString, target);
    QFETCH(int, button);
    QFETCH(bool, desktop);
    OpenerRecorder opener;
    QSignalSpy clicked(m_label.get(), &TOxalHTMLabel::OnAnchorClick);
    m_label->SetHTMLText({QStringLiteral("Άνοιγμα <A href=\"%1\">εδώ</A>").arg(target)});
    QTest::mouseClick(m_label.get(), Qt::MouseButton(button), {}, anchorPoint(QStringLiteral("Άνοιγμα ")));
    if (desktop) {
        QCOMPARE(opener.opened, QList<QUrl>{QUrl(target)});
        QCOMPARE(clicked.count(), 0);
    } else {
        QVERIFY(opener.opened.isEmpty());
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toString(), target);
    }
}

void TestHTMLabel::clickBesideAnchorsDoesNothing()
{
    OpenerRecorder opener;
    QSignalSpy clicked(m_label.get(), &TOxalHTMLabel::OnAnchorClick);
    m_label->SetHTMLText({QStringLiteral("Άνοιγμα <A href=\"EN_ID|7\">εδώ</A>")});
    QTest::mouseClick(m_label.get(), Qt::LeftButton, {}, QPoint(3, 5));
    QTest::mouseClick(m_label.get(), Qt::LeftButton, {}, QPoint(300, 70));
    QCOMPARE(clicked.count(), 0);
    QVERIFY(opener.opened.isEmpty());
}

void TestHTMLabel::hoverFollowsThePointer()
{
    m_label->SetHover(true);
    m_label->SetHTMLText({QStringLiteral("<A href=\"1\">ένα</A> και <A href=\"2\">δύο</A>")});
    QSignalSpy entered(m_label.get(), &TOxalHTMLabel::OnAnchorEnter);
    QSignalSpy left(m_label.get(), &TOxalHTMLabel::OnAnchorExit);
    const QPoint first = anchorPoint(QString());
    const QPoint second = anchorPoint(QStringLiteral("ένα και "));
    const QPoint between = anchorPoint(QStringLiteral("ένα "));

    QTest::mouseMove(m_label.get(), first);
    QCOMPARE(entered.count(), 1);
    QCOMPARE(entered.at(0).at(0).toString(), QStringLiteral("1"));
    QCOMPARE(m_label->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(m_label->HoverHyperLink(), 1);
    QTest::mouseMove(m_label.get(), first + QPoint(2, 0));
    QCOMPARE(entered.count(), 1);

    QTest::mouseMove(m_label.get(), second);
    QCOMPARE(entered.count(), 2);
    QCOMPARE(entered.at(1).at(0).toString(), QStringLiteral("2"));
    QCOMPARE(m_label->HoverHyperLink(), 2);
    QCOMPARE(left.count(), 0);

    QTest::mouseMove(m_label.get(), between);
    QCOMPARE(left.count(), 1);
    QCOMPARE(left.at(0).at(0).toString(), QString());
    QCOMPARE(m_label->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(m_label->HoverHyperLink(), -1);
}

void TestHTMLabel::hoverLookIsPainted()
{
    m_label->SetHover(true);
    m_label->SetHoverFontColor(clOxalRed);
    m_label->SetHTMLText({QStringLiteral("<FONT SIZE=\"20\"><A href=\"x\">███</A></FONT>")});
    const QRgb red = qRgb(255, 0, 0);
    QCOMPARE(countPixels(m_label->grab().toImage(), red), 0);
    // The text band of a line is as high as the font the line starts with.
    QTest::mouseMove(m_label.get(), QPoint(10, 25));
    QCOMPARE(m_label->HoverHyperLink(), 1);
    QVERIFY(countPixels(m_label->grab().toImage(), red) > 100);
}

void TestHTMLabel::autoSizingGrowsToTheText()
{
    TOxalHTMLabel label;
    label.setFont(fixedFont());
    label.SetHTMLText({QStringLiteral("Η <B>ετικέτα</B> μεγαλώνει")});
    label.resize(6, 6);
    label.SetAutoSizeType(asBoth);
    label.SetAutoSizing(true);
    const QSize text = label.HTMLSize();
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label, 60000));
    QTRY_COMPARE(label.size(), text + QSize(6, 6));
}

void TestHTMLabel::verticalAlignment_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("autoSizing");
    QTest::addColumn<int>("shift"); // -1: half the free height
    QTest::newRow("centre") << int(tvaCenter) << false << -1;
    QTest::newRow("centre, auto-sizing") << int(tvaCenter) << true << 3;
    QTest::newRow("bottom, auto-sizing") << int(tvaBottom) << true << 6;
}

void TestHTMLabel::verticalAlignment()
{
    QFETCH(int, alignment);
    QFETCH(bool, autoSizing);
    QFETCH(int, shift);
    const QRgb white = qRgb(255, 255, 255);
    m_label->resize(320, 60);
    m_label->SetHTMLText({QStringLiteral("ooo")});
    const int top = firstInkedRow(m_label->grab().toImage(), white);
    QVERIFY(top >= 0);
    m_label->SetAutoSizeType(asHorizontal);
    m_label->SetAutoSizing(autoSizing);
    m_label->SetVAlignment(TVAlignment(alignment));
    const int expected = shift >= 0 ? shift : (60 - m_label->HTMLSize().height()) / 2;
    QCOMPARE(firstInkedRow(m_label->grab().toImage(), white) - top, expected);
}

void TestHTMLabel::framesMoveTextAndHitTestAlike()
{
    m_label->SetBevelOuter(bvRaised);
    m_label->SetBevelInner(bvLowered);
    m_label->SetBevelWidth(2);
    m_label->SetBorderStyle(bsSingle);
    m_label->SetBorderWidth(1);
    m_label->SetBorderColor(clOxalRed);
    m_label->SetHTMLText({QStringLiteral("<A href=\"EN_ID|9\">███</A>")});
    const QImage image = m_label->grab().toImage();
    const QRgb blue = qRgb(0, 0, 255);
    int left = -1;
    int top = -1;
    for (int y = 0; y < image.height() && left < 0; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == blue) {
                left = x;
                top = y;
                break;
            }
        }
    }
    QVERIFY(left > 1);
    QCOMPARE(m_label->AnchorAt(QPoint(left + 2, top + 2)), QStringLiteral("EN_ID|9"));
    QCOMPARE(m_label->AnchorAt(QPoint(2, 2)), QString());
}

void TestHTMLabel::highlightAndMarkWrapPlainText()
{
    m_label->SetHTMLText({QStringLiteral("<B>ab</B>c και abc")});
    m_label->HilightText(QStringLiteral("abc"), true);
    QCOMPARE(m_label->GetFullHTMLText(), QStringLiteral("<B><hi>ab</B>c</hi> και <hi>abc</hi>"));
    m_label->UnHilightText();
    QCOMPARE(m_label->GetFullHTMLText(), QStringLiteral("<B>ab</B>c και abc"));
    m_label->MarkText(QStringLiteral("ABC"), false);
    QCOMPARE(m_label->GetFullHTMLText(), QStringLiteral("<B><e>ab</B>c</e> και <e>abc</e>"));
    m_label->UnMarkText();
    QCOMPARE(m_label->GetFullHTMLText(), QStringLiteral("<B>ab</B>c και abc"));
}

void TestHTMLabel::endUpdateNeverGoesBelowZero()
{
    const QRgb white = qRgb(255, 255, 255);
    m_label->SetHTMLText({QStringLiteral("███")});
    m_label->EndUpdate();
    m_label->EndUpdate();
    m_label->BeginUpdate();
    QCOMPARE(firstInkedRow(m_label->grab().toImage(), white), -1);
    m_label->EndUpdate();
    QVERIFY(firstInkedRow(m_label->grab().toImage(), white) >= 0);
}

void TestHTMLabel::textChangeClearsThePictureCache()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("logo.png"));
    QImage picture(12, 12, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QVERIFY(picture.save(path));
    m_label->SetHTMLText({QStringLiteral("<IMG src=\"FILE://%1\">").arg(path)});
    m_label->grab();
    QCOMPARE(m_label->ImageCache().Count(), 1);
    QVERIFY(!m_label->ImageCache().GetPicture(0)->Empty());
    m_label->SetHTMLText({QStringLiteral("κείμενο")});
    QCOMPARE(m_label->ImageCache().Count(), 0);
}

void TestHTMLabel::anchorHintShowsTheTarget()
{
    m_label->SetAnchorHint(true);
    m_label->SetHTMLText({QStringLiteral("Δες <A href=\"EN_ID|5\">την ενέργεια</A>")});
    connect(m_label.get(), &TOxalHTMLabel::OnAnchorHint, this,
            [](QString &anchor) { anchor = QStringLiteral("Ενέργεια ") + anchor.section(QLatin1Char('|'), 1); });
    const QPoint point = anchorPoint(QStringLiteral("Δες "));
    QHelpEvent help(QEvent::ToolTip, point, m_label->mapToGlobal(point));
    QCoreApplication::sendEvent(m_label.get(), &help);
    QCOMPARE(QToolTip::text(), QStringLiteral("Ενέργεια 5"));
    QToolTip::hideText();

    m_label->SetAnchorHint(false);
    m_label->SetHintShowFull(true);
    QHelpEvent full(QEvent::ToolTip, QPoint(2, 2), m_label->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(m_label.get(), &full);
    QCOMPARE(QToolTip::text(), QStringLiteral("Δες την ενέργεια"));
    QToolTip::hideText();
}

void TestHTMLabel::printDrawsOnAnotherCanvas()
{
    m_label->SetHTMLText({QStringLiteral("<A href=\"x\">███</A>")});
    QImage page(200, 50, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    m_label->HTMLPrint(painter, page.rect());
    painter.end();
    QVERIFY(countPixels(page, qRgb(0, 0, 255)) > 50);
}

QTEST_MAIN(TestHTMLabel)
#include "tst_HTMLabel.moc"
