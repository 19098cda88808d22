#pragma once

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>

#include <functional>
#include <stdexcept>

class QPainter;
class QWidget;

enum TBitmapFillMode { fmTiles, fmCenter, fmStretch };

// A background component whose owner is not a window.
class ENonFormOwner : public std::invalid_argument
{
public:
    ENonFormOwner()
        : std::invalid_argument("Owner must be window!")
    {
    }
};

// Paints a picture on its owner window's background: on the MDI area of a
// main window, else on the window itself.
class TOxalBackground : public QObject
{
    Q_OBJECT
public:
    explicit TOxalBackground(QWidget *owner);

    TBitmapFillMode FillMode() const { return m_fillMode; }
    void SetFillMode(TBitmapFillMode mode);
    const QPixmap &Bitmap() const { return m_bitmap; }
    void SetBitmap(const QPixmap &bitmap);
    const QString &FileName() const { return m_fileName; }
    // ".bmp", ".jpg" and ".jpeg" files are loaded; another extension keeps the
    // picture; a missing file clears it.
    void SetFileName(const QString &fileName);
    // Called after the picture is drawn; the owner is painted with it even
    // without a picture.
    std::function<void(QPainter &)> OnPaint;
    QString ObjID;
    QString StrValue;
    static QString Version() { return QStringLiteral("1.0"); }

    QWidget *HookedWidget() const { return m_hooked; }
    void Paint(QPainter &painter, const QRect &area);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void repaint();
    void drawPicture(QPainter &painter, const QRect &area);

    QPointer<QWidget> m_owner;
    QPointer<QWidget> m_hooked;
    TBitmapFillMode m_fillMode = fmCenter;
    QPixmap m_bitmap;
    QString m_fileName;
    bool m_drawing = true;
};
