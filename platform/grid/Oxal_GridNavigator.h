#pragma once

#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <QWidget>

#include <array>

class QLabel;
class QToolButton;

// The navigator bar of a table view: seventeen buttons, each shown and
// enabled on its own, with a hint and a picture of the shared image list,
// and the record counter. A button that is hidden or disabled does nothing,
// by click or by shortcut.
class TOxalGridNavigator : public QWidget
{
    Q_OBJECT

public:
    enum Button {
        First, Prior, PriorPage, Next, NextPage, Last,
        Insert, Append, Delete, Edit, Post, Cancel, Refresh,
        SaveBookmark, GotoBookmark, Filter,
        CustomActions, // the button after Filter
        ButtonCount
    };

    explicit TOxalGridNavigator(QWidget *parent = nullptr);

    void setButtonVisible(int button, bool visible);
    bool isButtonVisible(int button) const;
    void setButtonEnabled(int button, bool enabled);
    bool isButtonEnabled(int button) const;
    void setButtonHint(int button, const QString &hint);
    QString buttonHint(int button) const;
    void setButtonImageIndex(int button, int index);
    int buttonImageIndex(int button) const;
    void setImages(const QList<QIcon> &images);
    void setHintsVisible(bool on);
    bool hintsVisible() const { return m_hintsVisible; }
    void setInfoPanelVisible(bool on);
    bool infoPanelVisible() const { return m_infoPanelVisible; }
    QString infoText() const;
    void setRecordInfo(int recordIndex, int recordCount); // index from 1, 0 when none

    // The button a shortcut of the view stands for, or -1.
    static int buttonOfShortcut(const QKeySequence &keys);
    QToolButton *button(int button);
    // Presses a button as a click would; false when it is hidden or disabled.
    bool trigger(int button);

    void setVisible(bool visible) override;

signals:
    void buttonClicked(int button);

private:
    struct ButtonState
    {
        bool visible = true;
        bool enabled = true;
        QString hint;
        int imageIndex = -1;
    };

    static bool valid(int button) { return button >= 0 && button < ButtonCount; }
    void build();
    void applyButton(int button);

    std::array<ButtonState, ButtonCount> m_states;
    std::array<QToolButton *, ButtonCount> m_buttons{};
    QList<QIcon> m_images;
    QLabel *m_info = nullptr;
    bool m_hintsVisible = true;
    bool m_infoPanelVisible = false;
    int m_recordIndex = 0;
    int m_recordCount = 0;
};
