#include "OxalURLLabel.h"

#include "Oxal_Colors.h"
#include "Oxal_ControlColors.h"
#include "Oxal_LinkOpener.h"

#include <QMouseEvent>
#include <QUrl>

TOxalURLLabel::TOxalURLLabel(QWidget *parent) : QLabel(parent), m_colStd(clBlue), m_colPre(clRed)
{
    setTextColour(m_colStd);
    setUnderline(true);
    setCursor(Qt::PointingHandCursor);
}

void TOxalURLLabel::setTextColour(TColor colour)
{
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, Oxal_ToQColor(colour));
    setPalette(colours);
}

void TOxalURLLabel::setUnderline(bool on)
{
    QFont underlined = font();
    underlined.setUnderline(on);
    setFont(underlined);
}

void TOxalURLLabel::SetLabelType(TLabelType value)
{
    m_labelType = value;
    if (value != hmCUSTOM && !m_effect98)
        setUnderline(true);
}

void TOxalURLLabel::SetURLColStd(TColor value)
{
    m_colStd = value;
    setTextColour(value);
}

void TOxalURLLabel::SetURLColPre(TColor value)
{
    m_colPre = value;
    update();
}

void TOxalURLLabel::SetAllowDown(bool value)
{
    m_allowDown = value;
    update();
}

void TOxalURLLabel::SetEffect98(bool value)
{
    m_effect98 = value;
    setUnderline(!value && m_labelType != hmCUSTOM);
}

QString TOxalURLLabel::Address() const
{
    switch (m_labelType) {
    case hmHTTP:
        return QStringLiteral("http://") + text();
    case hmFTP:
        return QStringLiteral("ftp://") + text();
    case hmMAIL:
        return QStringLiteral("mailto:") + text();
    case hmCUSTOM:
        break;
    }
    return {};
}

void TOxalURLLabel::OpenObject(const QString &path)
{
    const QUrl url(path);
    if (url.scheme().size() > 1)
        Oxal_OpenLink(url);
    else
        Oxal_OpenLocalFile(path);
}

void TOxalURLLabel::mousePressEvent(QMouseEvent *event)
{
    QLabel::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    m_down = true;
    if (m_allowDown)
        move(x(), y() + 1);
    setTextColour(m_colPre);
}

// A release over the label that was pressed is its click.
void TOxalURLLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (!m_effect98)
        setTextColour(m_colStd);
    if (event->button() != Qt::LeftButton || !m_down)
        return;
    m_down = false;
    if (m_allowDown)
        move(x(), y() - 1);
    if (!rect().contains(event->position().toPoint()))
        return;
    if (OnClick)
        OnClick(this);
    if (m_labelType != hmCUSTOM)
        OpenObject(Address());
}

void TOxalURLLabel::enterEvent(QEnterEvent *event)
{
    QLabel::enterEvent(event);
    if (!m_effect98)
        return;
    setTextColour(m_colPre);
    if (m_labelType != hmCUSTOM)
        setUnderline(true);
}

void TOxalURLLabel::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    if (!m_effect98)
        return;
    setTextColour(m_colStd);
    setUnderline(false);
}
