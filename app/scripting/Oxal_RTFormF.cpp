#include "Oxal_RTFormF.h"

#include "Oxal_ScriptIniFile.h"

#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_DateEdit.h>
#include <Oxal_Edit.h>
#include <Oxal_EditWBtn.h>
#include <Oxal_NumEdit.h>
#include <Oxal_ScriptAlign.h>
#include <Oxal_StdClassesParts.h>
#include <Oxal_StdCtrls.h>

#include <QPainter>
#include <QRect>
#include <QScrollArea>

// Where a row's caption and control stand, relative to the row.
struct TOxalRTRowGeometry
{
    int height = 0;
    QRect label;
    QRect control;
    bool captionWraps = false; // word-wrapped and centred vertically
};

namespace {

using TRow = TOxalRTRowGeometry;

constexpr int rtRowMargin = 15;          // a row is this much narrower than the width given
constexpr int rtSingleLineHeight = 21;   // an edit or combo box under its caption
constexpr int rtOkImage = 9;
constexpr int rtCancelImage = 6;
constexpr int rtEditButtonImage = 21;
const QColor rtCaptionColour(0, 0, 128); // navy

// The control `width` wide, 5 pixels right of the caption.
QRect besideCaption(const QRect &label, int top, int width, int height)
{
    return QRect(label.x() + label.width() + 5, top, width, height);
}

TRow dateRow(int rowWidth)
{
    const QRect label(10, 6, rowWidth - 159, 22);
    return {24, label, besideCaption(label, 2, 130, 19)};
}

TRow numberRow(int rowWidth, int moved)
{
    const QRect label(10, 6, rowWidth + moved - 160, 23);
    return {25, label, besideCaption(label, 1, 130 - moved, 21)};
}

// The edit, edit-with-buttons and combo rows; the combo's caption stands a pixel higher.
TRow lineRow(int rowWidth, int moved, int captionTop, bool captionAbove)
{
    if (captionAbove)
        return {40, QRect(10, 1, rowWidth - 14, 14), QRect(10, 15, rowWidth - 20, rtSingleLineHeight)};
    const QRect label(10, captionTop, rowWidth + moved - 215, 13);
    return {25, label, besideCaption(label, 1, 190 - moved, 21)};
}

TRow memoRow(int rowWidth, int moved, int memoHeight, bool captionAbove)
{
    if (captionAbove)
        return {memoHeight + 20, QRect(10, 1, rowWidth - 14, 14), QRect(10, 17, rowWidth - 20, memoHeight)};
    const QRect label(10, 2, rowWidth - moved - 285, memoHeight - 4);
    return {memoHeight + 6, label, besideCaption(label, 1, 260 - moved, memoHeight), true};
}

TOxalImageList *applicationImages()
{
    return Appl_Info ? Appl_Info->Appl_MainImageList : nullptr;
}

// A row: no outer bevel, a flat line on its bottom edge.
class TRowPanel : public TOxalPanel
{
public:
    explicit TRowPanel(QWidget *parent) : TOxalPanel(parent) { setFrameShape(QFrame::NoFrame); }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        TOxalPanel::paintEvent(event);
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(0, height() - 1, width() - 1, height() - 1);
    }
};

// The button panel keeps its buttons at its right edge whatever its width.
class TActionPanel : public TOxalPanel
{
public:
    explicit TActionPanel(QWidget *parent) : TOxalPanel(parent) { setFrameShape(QFrame::NoFrame); }

    TOxalBitBtn *addButton(const char *name, const QString &caption, int image)
    {
        auto *button = new TOxalBitBtn(this);
        button->setObjectName(QLatin1String(name));
        button->setText(caption);
        button->SetImages(applicationImages());
        button->SetImageIndex(image);
        button->setAutoDefault(false); // the script decides what Enter does
        button->show();
        return button;
    }

    void placeButtons()
    {
        constexpr int top = 7;
        constexpr int height = 26;
        const int right = width() - 20;
        if (ok) {
            ok->setGeometry(right - 120, top, 120, height);
            if (cancel)
                cancel->setGeometry(ok->x() - 30 - 110, top, 110, height);
        } else if (cancel) {
            cancel->setGeometry(right - 120, top, 120, height);
        }
    }

    QPointer<TOxalBitBtn> ok;
    QPointer<TOxalBitBtn> cancel;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        TOxalPanel::resizeEvent(event);
        placeButtons();
    }
};

} // namespace

TOxalRTFormF::TOxalRTFormF(QWidget *parent) : TOxalScriptForm(parent)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Tahoma")));
    // Read by the script's BorderIcons ([biSystemMenu]) and KeyPreview, and
    // applied again by ShowModal.
    setProperty("oxalBorderIcons", qint64(1));
    setProperty("oxalKeyPreview", true);
}

TOxalBitBtn *TOxalRTFormF::OkB() const { return m_okButton; }
TOxalBitBtn *TOxalRTFormF::CancelB() const { return m_cancelButton; }
TOxalPanel *TOxalRTFormF::ActPanel() const { return m_actPanel; }
QScrollArea *TOxalRTFormF::DataSB() const { return m_dataBox; }
TOxalScriptIniFile *TOxalRTFormF::IniFile() const { return m_iniFile; }
void TOxalRTFormF::SetIniFile(TOxalScriptIniFile *file) { m_iniFile = file; }
QWidget *TOxalRTFormF::BaseForm() const { return m_baseForm; }
void TOxalRTFormF::SetBaseForm(QWidget *form) { m_baseForm = form; }

void TOxalRTFormF::Create_DataSB()
{
    auto *box = new TOxalScrollBox(this);
    box->setObjectName(QStringLiteral("DataSB"));
    box->setStyleSheet(QStringLiteral("#DataSB { border: none; border-bottom: 1px solid palette(mid); }"));
    auto *rows = new QWidget;
    // The name by which the script classes know a scroll box's contents.
    rows->setObjectName(QStringLiteral("qt_oxal_scrollcontents"));
    box->setWidget(rows);
    box->setWidgetResizable(true);
    box->show();
    OxalScriptAlign::setAlign(box, OxalScriptAlign::alClient);
    m_dataBox = box;
}

void TOxalRTFormF::Create_Actpanel(int Attr)
{
    auto *panel = new TActionPanel(this);
    panel->setObjectName(QStringLiteral("ActPanel"));
    panel->resize(width(), 40);
    if (Attr & 1)
        panel->ok = panel->addButton("OkB", QStringLiteral("&Ναί"), rtOkImage);
    if (Attr & 2)
        panel->cancel = panel->addButton("CancelB", QStringLiteral("Ά&κυρο"), rtCancelImage);
    panel->show();
    OxalScriptAlign::setAlign(panel, OxalScriptAlign::alBottom);
    panel->placeButtons();
    m_actPanel = panel;
    m_okButton = panel->ok;
    m_cancelButton = panel->cancel;
}

QWidget *TOxalRTFormF::addRow(QWidget *AOwner, const QString &ACaption, int AWidth, const TOxalRTRowGeometry &geometry)
{
    auto *row = new TRowPanel(OxalStdClasses::containerOf(AOwner));
    row->setGeometry(0, LastY, AWidth - rtRowMargin, geometry.height);
    auto *caption = new TOxalLabel(ACaption + QLatin1Char(':'), row);
    caption->setGeometry(geometry.label);
    QPalette colours = caption->palette();
    colours.setColor(QPalette::WindowText, rtCaptionColour);
    caption->setPalette(colours);
    caption->setWordWrap(geometry.captionWraps);
    caption->setAlignment(Qt::AlignLeft | (geometry.captionWraps ? Qt::AlignVCenter : Qt::AlignTop));
    row->show();
    LastY += geometry.height;
    // Rows below the visible part of a scroll box scroll into view.
    if (auto *box = qobject_cast<QScrollArea *>(AOwner); box && box->widget())
        box->widget()->setMinimumSize(box->widget()->minimumSize().expandedTo(
            QSize(row->geometry().right() + 1, row->geometry().bottom() + 1)));
    return row;
}

template <class Control>
Control *TOxalRTFormF::addControlRow(QWidget *AOwner, const QString &ACaption, int AWidth,
                                     const TOxalRTRowGeometry &geometry)
{
    auto *control = new Control(addRow(AOwner, ACaption, AWidth, geometry));
    control->setGeometry(geometry.control);
    control->show();
    return control;
}

TOxalDateEdit *TOxalRTFormF::Create_DatePanel(QWidget *AOwner, const QString &ACaption, int AWidth, int)
{
    auto *date = addControlRow<TOxalDateEdit>(AOwner, ACaption, AWidth, dateRow(AWidth - rtRowMargin));
    date->Dynamic_InitFormCalendar();
    return date;
}

TOxalNumEdit *TOxalRTFormF::Create_NumPanel(QWidget *AOwner, const QString &ACaption, int AWidth, int DecNum, int)
{
    auto *number = addControlRow<TOxalNumEdit>(AOwner, ACaption, AWidth, numberRow(AWidth - rtRowMargin, LabWDiff));
    number->SetDecimals(DecNum);
    number->SetThousands(true);
    return number;
}

TOxalEdit *TOxalRTFormF::Create_EditPanel(QWidget *AOwner, const QString &ACaption, int AWidth, int Attr)
{
    return addControlRow<TOxalEdit>(AOwner, ACaption, AWidth, lineRow(AWidth - rtRowMargin, LabWDiff, 6, Attr & 1));
}

TOxalComboBox *TOxalRTFormF::Create_ComboPanel(QWidget *AOwner, const QString &ACaption, int AWidth, int Attr)
{
    auto *combo =
        addControlRow<TOxalComboBox>(AOwner, ACaption, AWidth, lineRow(AWidth - rtRowMargin, LabWDiff, 5, Attr & 1));
    combo->setEditable(false);
    return combo;
}

TOxalEditWBtn *TOxalRTFormF::Create_EditWBtnPanel(QWidget *AOwner, const QString &ACaption, int AWidth, int Attr)
{
    auto *edit =
        addControlRow<TOxalEditWBtn>(AOwner, ACaption, AWidth, lineRow(AWidth - rtRowMargin, LabWDiff, 6, Attr & 1));
    edit->SetImages(applicationImages());
    edit->RightButton()->SetImageIndex(rtEditButtonImage);
    edit->RightButton()->SetVisible(true);
    return edit;
}

TOxalMemo *TOxalRTFormF::Create_MemoPanel(QWidget *AOwner, const QString &ACaption, int AWidth, int AHeight, int Attr)
{
    auto *memo = addControlRow<TOxalMemo>(AOwner, ACaption, AWidth,
                                          memoRow(AWidth - rtRowMargin, LabWDiff, AHeight, Attr & 1));
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return memo;
}

bool TOxalRTFormF::IsError_InDate_ActControl()
{
    auto *date = qobject_cast<TOxalCustomDateEdit *>(focusWidget());
    if (!date)
        return false;
    date->DoDate();
    return !date->DateCorrect();
}
