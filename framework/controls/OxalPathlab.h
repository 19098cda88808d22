#pragma once

#include "Oxal_StdCtrls.h"

// A label that shows a long backslash-separated path shortened with "\..."
// to fit its width, dropping folders from the front; Caption keeps the full
// path. The text is shortened when the caption is set, not on later resizes.
class TOxalPathLabel : public TOxalLabel
{
    Q_OBJECT
public:
    explicit TOxalPathLabel(QWidget *parent = nullptr);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString &path);

    // The path as a label of this width shows it in this font.
    static QString ShortenedPath(const QString &path, const QFontMetrics &metrics, int width);

private:
    QString m_caption;
};
