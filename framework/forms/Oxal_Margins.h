#pragma once

#include <QObject>
#include <QRect>

// An offset pair that tells its owner when it changes.
class TOxalIndent : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    int Left() const { return m_left; }
    void SetLeft(int value);
    int Top() const { return m_top; }
    void SetTop(int value);
    virtual void Assign(const TOxalIndent &source);

Q_SIGNALS:
    void OnChange();

protected:
    int m_left = 0;
    int m_top = 0;
};

// The four margins of a text inside its box.
class TOxalMargins : public TOxalIndent
{
    Q_OBJECT
public:
    using TOxalIndent::TOxalIndent;

    int Right() const { return m_right; }
    void SetRight(int value);
    int Bottom() const { return m_bottom; }
    void SetBottom(int value);
    // (Left, Top) to (Width - Right, Height - Bottom), as edges.
    QRect AsRect(int Width, int Height) const;
    // One change for all four.
    void SetRect(int Left, int Top, int Right, int Bottom);
    void Assign(const TOxalIndent &source) override;

private:
    int m_right = 0;
    int m_bottom = 0;
};
