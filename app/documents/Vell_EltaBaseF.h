#pragma once

#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_WindLib.h>
#include <Vell_FormF.h>

#include <QString>

#include <functional>

class QAction;

// What the two postal windows share: Esc closes them, and their choices come
// from their settings section when they open and go back when they close.
class TEltaBaseF : public TVell_FormF
{
    Q_OBJECT
public:
    explicit TEltaBaseF(QWidget *parent = nullptr);

    virtual void ReadSettings() = 0;
    virtual void WriteSettings() = 0;
    // The control that has the focus when the window opens.
    virtual QWidget *FirstControl() const = 0;
    void FormClose(TOxalCloseAction &Action) override;
    // A command that reads or writes the postal documents, as one long run
    // inside the program's error boundary under `caption`: a second press
    // while it works would print or write again.
    void RunCommand(const QString &caption, const std::function<void()> &work);

    // Brings the open window of the form's kind forward, or opens one on the
    // program's session.
    template <class Form>
    static void Show(const QString &section, const QString &caption)
    {
        TOxalFormF *open = nullptr;
        if (ShowOpenWindow(Form::WindowKind, 0, open))
            return;
        if (TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule())
            opened(TOxalFormF::CreateMDI<Form>(Form::WindowKind, 0, true, false, *dm), section, caption);
    }

    QAction *ExitL;

private:
    static void opened(TEltaBaseF *window, const QString &section, const QString &caption);
};
