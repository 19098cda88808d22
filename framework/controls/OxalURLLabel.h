#pragma once

#include "Oxal_NotifyEvent.h"
#include "Oxal_Types.h"

#include <QLabel>

enum TLabelType { hmHTTP, hmMAIL, hmFTP, hmCUSTOM };

// A hyperlink label: a click opens its caption as a web, FTP or mail address
// (a custom label opens nothing and leaves the click to its owner).
class TOxalURLLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TOxalURLLabel(QWidget *parent = nullptr);

    TLabelType LabelType() const { return m_labelType; }
    void SetLabelType(TLabelType value);
    TColor URLColStd() const { return m_colStd; }
    void SetURLColStd(TColor value);
    TColor URLColPre() const { return m_colPre; }
    void SetURLColPre(TColor value);
    // The label moves down a pixel while it is pressed.
    bool AllowDown() const { return m_allowDown; }
    void SetAllowDown(bool value);
    // The pressed look while the mouse is over it, and no underline otherwise.
    bool Effect98() const { return m_effect98; }
    void SetEffect98(bool value);

    TOxalNotifyEvent OnClick;

    // Hands an address, or a local file, to the desktop.
    void OpenObject(const QString &path);
    // The address a click opens; empty for a custom label.
    QString Address() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void setTextColour(TColor colour);
    void setUnderline(bool on);

    TLabelType m_labelType = hmHTTP;
    TColor m_colStd;
    TColor m_colPre;
    bool m_allowDown = false;
    bool m_effect98 = false;
    bool m_down = false;
};
