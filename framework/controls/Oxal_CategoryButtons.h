#pragma once

#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>

class QAction;
class QVBoxLayout;
class TOxalImageList;

// One button of a category: it shows and runs its action, so that caption,
// hint, picture, enabled and visible state always are the action's. An
// action with the integer property "ImageIndex" takes its picture from the
// list's images.
class TOxalCategoryButton : public QToolButton
{
    Q_OBJECT
public:
    static constexpr int DefaultWidth = 100;
    static constexpr int DefaultHeight = 22;

    TOxalCategoryButton(QAction *action, TOxalImageList *images, QWidget *parent);
    QAction *Action() const { return defaultAction(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void followAction();

    QPointer<TOxalImageList> m_images;
};

// A titled group of buttons that collapses under its caption ("-" open,
// "+" collapsed); a category without caption shows its buttons alone. A
// button dragged onto another of the same category takes its place.
class TOxalButtonCategory : public QWidget
{
    Q_OBJECT
public:
    TOxalButtonCategory(const QString &caption, TOxalImageList *images, QWidget *parent);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    bool Collapsed() const { return m_collapsed; }
    void SetCollapsed(bool collapsed);
    // The header that collapses and opens the category; hidden without caption.
    QToolButton *Header() const { return m_header; }

    TOxalCategoryButton *AddButton(QAction *action);
    QList<TOxalCategoryButton *> Buttons() const { return m_buttons; }
    // The button at `from` moves to `to`, the others close up.
    void MoveButton(int from, int to);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showHeader();
    void dropDraggedButton(const QPoint &globalPos);

    QString m_caption;
    bool m_collapsed = false;
    QPointer<TOxalImageList> m_images;
    QToolButton *m_header;
    QWidget *m_body;
    QVBoxLayout *m_bodyLayout;
    QList<TOxalCategoryButton *> m_buttons;
    TOxalCategoryButton *m_pressed = nullptr;
    QPoint m_pressPos;
    bool m_dragging = false;
};

// Categories of action buttons one under the other, the buttons at the full
// width of the list; scrolls when they don't fit.
class TOxalCategoryButtons : public QScrollArea
{
    Q_OBJECT
public:
    explicit TOxalCategoryButtons(QWidget *parent = nullptr);

    TOxalImageList *Images() const { return m_images; }
    // For the buttons added from now on.
    void SetImages(TOxalImageList *images) { m_images = images; }
    TOxalButtonCategory *AddCategory(const QString &caption);
    QList<TOxalButtonCategory *> Categories() const { return m_categories; }

private:
    QPointer<TOxalImageList> m_images;
    QVBoxLayout *m_layout;
    QList<TOxalButtonCategory *> m_categories;
};
