/*
 * Stores indents and margins and sends OnChange after each setting, even when the value stays the
 * same.
 */
#include "Oxal_Margins.h"

void TOxalIndent::SetLeft(int value)
{
    m_left = value;
    Q_EMIT OnChange();
}

void TOxalIndent::SetTop(int value)
{
    m_top = value;
    Q_EMIT OnChange();
}

void TOxalIndent::Assign(const TOxalIndent &source)
{
    m_left = source.m_left;
    m_top = source.m_top;
    Q_EMIT OnChange();
}

void TOxalMargins::SetRight(int value)
{
    m_right = value;
    Q_EMIT OnChange();
}

void TOxalMargins::SetBottom(int value)
{
    m_bottom = value;
    Q_EMIT OnChange();
}

QRect TOxalMargins::AsRect(int Width, int Height) const
{
    // QRect counts its corner points as inside: with Width 100, left 5 and right 10 the right edge
    // is 90 and width() is 86.
    return QRect(QPoint(m_left, m_top), QPoint(Width - m_right, Height - m_bottom));
}

void TOxalMargins::SetRect(int Left, int Top, int Right, int Bottom)
{
    m_left = Left;
    m_top = Top;
    m_right = Right;
    m_bottom = Bottom;
    Q_EMIT OnChange();
}

void TOxalMargins::Assign(const TOxalIndent &source)
{
    // Right and bottom go first so that the one OnChange, sent by the base, finds all four in
    // place; a plain indent as source leaves these two as they were.
    if (const auto *margins = qobject_cast<const TOxalMargins *>(&source)) {
        m_right = margins->m_right;
        m_bottom = margins->m_bottom;
    }
    TOxalIndent::Assign(source);
}
