#pragma once

#include <QDialog>

class QCloseEvent;
class QKeyEvent;

// The dialog behind a script's TForm. Every way of closing it asks the
// script's OnCloseQuery and OnClose first; closed otherwise than by a modal
// result it answers 2 (mrCancel); Esc presses the button marked Cancel.
class TOxalScriptForm : public QDialog
{
public:
    explicit TOxalScriptForm(QWidget *parent = nullptr);

    static constexpr int mrCancel = 2;

    void done(int result) override;
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_closing = false;
};
