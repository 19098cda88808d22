#pragma once

#include <QDialog>

class QCheckBox;
class QSpinBox;
class TOxalIniFile;

// How the script editors type and show their text, the same for every tab;
// kept in the section "TemplateEditor" of the user's "UserScriptParams.ini".
struct TEditorOptions
{
    int TabWidth = 2;       // the tab stops and the step of indenting, in blanks
    bool AutoIndent = true; // a new line starts under the previous line's text
    bool TabsToBlanks = true;
    int FontSize = 10;      // in points, before the zoom

    bool operator==(const TEditorOptions &) const = default;

    static TEditorOptions Read(const TOxalIniFile &ini, const QString &section);
    void Write(TOxalIniFile &ini, const QString &section) const;
};

class TEditorOptionsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TEditorOptionsDialog(const TEditorOptions &options, QWidget *parent = nullptr);

    TEditorOptions Options() const;

    QSpinBox *TabWidthEd;
    QCheckBox *AutoIndentOn;
    QCheckBox *TabsToBlanksOn;
    QSpinBox *FontSizeEd;
};
