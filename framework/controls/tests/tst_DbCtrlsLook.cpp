#include "ControlsTestSupport.h"
#include "Oxal_ApplLib.h"
#include "Oxal_BitBtn.h"
#include "Oxal_ButDbEdit.h"
#include "Oxal_Colors.h"
#include "Oxal_ControlColors.h"
#include "Oxal_CtrlsUtils.h"
#include "Oxal_DbDateEdit.h"
#include "Oxal_DbEdit.h"

#include <QFontDatabase>
#include <QGroupBox>

using namespace Qt::StringLiterals;

namespace {

constexpr TColor kNormEdColor = 0x00E0F0F0;
constexpr TColor kSelEdColor = 0x0070E0E0;

// A window with each bound edit, the code edits inside a group box.
struct TBoundLookWindow
{
    TBoundLookWindow()
        : group(new QGroupBox(&window)),
          code(new TOxalKodButDbEdit(group)),
          ownCode(new TOxalKodButDbEdit(group)),
          button(new TOxalButDbEdit(&window)),
          edit(new TOxalDbEdit(&window)),
          date(new TOxalDbDateEdit(&window))
    {
        ownCode->setProperty("Tag", 1);
        ownCode->SetBtnCaption(u"..."_s);
        date->setToolTip(u"Ημερομηνία<br>αργίας"_s);
    }

    QWidget window;
    QGroupBox *group;
    TOxalKodButDbEdit *code;
    TOxalKodButDbEdit *ownCode;
    TOxalButDbEdit *button;
    TOxalDbEdit *edit;
    TOxalDbDateEdit *date;
};

// The pixels where a button's caption is drawn, against the same button
// without one, cropped to their bounds.
QImage captionInk(TOxalBitBtn &button)
{
    const QString caption = button.text();
    const QImage drawn = button.grab().toImage();
    button.setText(QString());
    const QImage bare = button.grab().toImage();
    button.setText(caption);
    QImage mask(drawn.size(), QImage::Format_Mono);
    mask.fill(0);
    QRect bounds;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (drawn.pixel(x, y) != bare.pixel(x, y)) {
                mask.setPixel(x, y, 1);
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return mask.copy(bounds);
}

// A button shaped like the browse button, with caption in family.
QImage twinCaptionInk(const TOxalBitBtn &browse, const QString &family, const QString &caption)
{
    TOxalBitBtn twin;
    twin.resize(browse.size());
    twin.setPalette(browse.palette());
    twin.setFont(QFont(family, browse.font().pointSize()));
    twin.setText(caption);
    return captionInk(twin);
}

} // namespace

class TestDbCtrlsLook : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void boundEditsTakeTheApplicationColours();
    void codeEditGetsTheBrowseLookUnlessTagged();
    void browseButtonShowsTheBookWithoutTheSymbolFont();
};

void TestDbCtrlsLook::init()
{
    Appl_Info = new TOxal_ApplInfo;
    Appl_Info->NormEdColor = kNormEdColor;
    Appl_Info->SelEdColor = kSelEdColor;
}

void TestDbCtrlsLook::cleanup()
{
    delete Appl_Info;
    Appl_Info = nullptr;
}

void TestDbCtrlsLook::boundEditsTakeTheApplicationColours()
{
    TBoundLookWindow w;
    Init_CtrlsLook({&w.window});
    for (TOxalButDbEdit *panel : QList<TOxalButDbEdit *>{w.code, w.ownCode, w.button}) {
        QCOMPARE(panel->Color(), kNormEdColor);
        QCOMPARE(panel->Edit()->FocusColor(), kSelEdColor);
    }
    QCOMPARE(w.code->DescrColor(), clBtnFace); // not an edit of its own
    QCOMPARE(w.edit->Color(), kNormEdColor);
    QCOMPARE(w.edit->FocusColor(), kSelEdColor);
    QCOMPARE(w.date->Color(), kNormEdColor);
    QCOMPARE(w.date->FocusColor(), kSelEdColor);
    QCOMPARE(w.date->toolTip(), u"Ημερομηνία<br>αργίας"_s); // the bound date edit's hint stays
    // The colour given is the one shown, and the one restored after a focus.
    QCOMPARE(w.edit->palette().color(QPalette::Base), Oxal_ToQColor(kNormEdColor));
    QVERIFY(showAndActivate(w.window));
    focusWidget(w.edit);
    QCOMPARE(w.edit->Color(), kSelEdColor);
    focusWidget(w.date);
    QCOMPARE(w.edit->Color(), kNormEdColor);
}

void TestDbCtrlsLook::codeEditGetsTheBrowseLookUnlessTagged()
{
    TBoundLookWindow w;
    const QFont ownFont = w.ownCode->Button()->font();
    Init_CtrlsLook({&w.window});
    TOxalBitBtn *browse = w.code->Button();
    QCOMPARE(browse->text(), u"&&"_s);
    QCOMPARE(browse->font().family(), u"Wingdings"_s);
    QCOMPARE(browse->font().pointSize(), 9);
    QCOMPARE(browse->palette().color(QPalette::ButtonText), Oxal_ToQColor(0x363685));
    QCOMPARE(w.ownCode->Button()->text(), u"..."_s);
    QCOMPARE(w.ownCode->Button()->font(), ownFont);
    QCOMPARE(w.ownCode->Color(), kNormEdColor);
}

// Without Wingdings on the workstation the button draws the open book that
// its "&" stands for, not the "&" itself.
void TestDbCtrlsLook::browseButtonShowsTheBookWithoutTheSymbolFont()
{
    if (QFontDatabase::families().contains(u"Wingdings"_s))
        QSKIP("the workstation has the symbol font itself");
    TBoundLookWindow w;
    w.window.resize(300, 200);
    Init_CtrlsLook({&w.window});
    QVERIFY(showAndActivate(w.window));
    TOxalBitBtn *browse = w.code->Button();
    QCOMPARE(browse->text(), u"&&"_s);
    const QImage shown = captionInk(*browse);
    QVERIFY(!shown.isNull());
    const QString fallback = QFontInfo(browse->font()).family();
    QVERIFY(shown != twinCaptionInk(*browse, fallback, u"&&"_s));
    QCOMPARE(shown, twinCaptionInk(*browse, u"Symbola"_s, u"\U0001F56E"_s));
}

QTEST_MAIN(TestDbCtrlsLook)
#include "tst_DbCtrlsLook.moc"
