#pragma once

#include "Oxal_CalcProvider.h"
#include "Oxal_HTMLColor.h"

#include <QFlags>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

class TOxalMargins;

enum TOxalPopupOption { aoAutoSize = 0x1, aoCloseButton = 0x2, aoHtmlText = 0x4, aoOptionsLink = 0x8 };
Q_DECLARE_FLAGS(TOxalPopupOptions, TOxalPopupOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TOxalPopupOptions)

enum TOxalPopupSound { msNone, msIconExclamation, msIconHand, msOk, msIconQuestion, msIconAsterisk };
enum TOxalPopupLocation { plLeft, plRight };
enum TOxalBackgroundStyle { btAuto, btSolid, btCustom };
// The self-painting controls' vertical alignment, so that both can be seen from one source.
using TOxalVerticalAlignment = TVerticalAlignment;
enum TOxalGlyphPosition { gpLeft, gpLeftTop, gpTop };

// A small topmost notice that slides out of the task bar, stays for a while
// and slides back. Notices that are open at the same time stack above each
// other. A notice frees itself once closed, unless someone handles OnClose.
class TOxalPopupWind : public QWidget
{
    Q_OBJECT
public:
    enum TDirection { adNone, adUp, adDown };

    explicit TOxalPopupWind(QWidget *owner = nullptr);
    ~TOxalPopupWind() override;

    QString Caption() const { return m_caption; }
    void SetCaption(const QString &value);
    QString Text() const { return m_text; }
    void SetText(const QString &value);
    QString ButtonText() const { return m_buttonText; }
    void SetButtonText(const QString &value);
    QFont HeaderFont() const { return m_headerFont; }
    void SetHeaderFont(const QFont &value);
    TOxalPopupOptions Options() const { return m_options; }
    void SetOptions(TOxalPopupOptions value);
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool value);
    int HeaderSize() const { return m_headerSize; }
    void SetHeaderSize(int value);
    // Milliseconds; -1: never closes by itself.
    int CloseDelay() const { return m_closeDelay; }
    void SetCloseDelay(int value);
    TOxalColor ForegroundColor() const { return m_foregroundColor; }
    void SetForegroundColor(TOxalColor value);

    TOxalPopupSound PopupSound = msNone;
    TOxalPopupLocation PopupLocation = plRight;
    TOxalBackgroundStyle BackgroundStyle = btAuto;
    TOxalVerticalAlignment VerticalAlignment = taVerticalCenter;
    Qt::Alignment TextAlignment = Qt::AlignLeft;
    TOxalMargins *TextMargins;
    qint64 IntValue = 0;
    QString StrValue;
    QPixmap LargePicture;
    QPixmap SmallPicture;
    QPixmap ClosePicture;
    TOxalGlyphPosition GlyphPosition = gpLeft;

    void Popup();
    void Close();

    TDirection Direction() const { return m_direction; }
    bool FullyOpen() const { return m_fullyOpen; }
    bool InProgress() const { return m_inProgress; }
    // Where the close button and the options link lie, in the notice's coordinates.
    QRect CloseButtonRect() const;
    QRect OptionsLinkRect() const;
    // The tops of the notices sliding or open, each its place plus its height.
    static QList<int> StackTops();

Q_SIGNALS:
    void OnPopup();
    void OnClose();
    void OnCloseClick();
    void OnOptionsClick();
    void OnLinkClick(TOxalPopupWind *Sender, const QString &Href);
    void OnClosing();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void slideTick();
    void closeDelayTick();
    void placeAt(int height);
    void openFully();
    void closeNow();
    void playSound() const;
    QString anchorAt(QPoint point) const;
    QRect textRect() const;
    int textHeightAtWidth() const;
    void growToFitText();
    void paintFrames(QPainter &painter) const;
    void paintHeader(QPainter &painter) const;
    void paintBody(QPainter &painter) const;
    void paintText(QPainter &painter) const;

    QString m_caption;
    QString m_text;
    QString m_buttonText;
    QFont m_headerFont;
    TOxalPopupOptions m_options;
    bool m_wordWrap = true;
    int m_headerSize = 22;
    int m_closeDelay = 5000;
    TOxalColor m_foregroundColor = 0xF0CAA6;
    int m_realHeight = 0;
    // The height the slide has reached; the window may not be less than one pixel high.
    int m_height = 0;
    int m_fixedHeight = 0;
    int m_indent = 0;
    TDirection m_direction = adNone;
    bool m_inProgress = false;
    bool m_fullyOpen = false;
    bool m_closeHot = false;
    QTimer m_slideTimer;
    QTimer m_closeDelayTimer;
};
