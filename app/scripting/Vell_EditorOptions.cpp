/*
 * Reads and writes the editor's options in a section of an INI file and lets the user change them
 * in a dialog. Read and the dialog's spin boxes use the same limits, so a value from the file
 * always fits its field. The dialog stores nothing itself: it is filled from the options given to
 * it, and the caller takes the result from Options after it is accepted and writes it with Write.
 */
#include "Vell_EditorOptions.h"

#include <Oxal_IniFiles.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The smallest tab width, 1, is written out in both Read and the dialog; change the two together.
constexpr int optionsMaxTabWidth = 16;
constexpr int optionsMinFontSize = 6;
constexpr int optionsMaxFontSize = 36;

QSpinBox *optionsSpin(QWidget *parent, const QString &name, int minimum, int maximum, int value)
{
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(name);
    // The range is set first, so that setValue is held to these limits and not to the spin box's
    // default ones.
    spin->setRange(minimum, maximum);
    spin->setValue(value);
    return spin;
}

} // namespace

// A value out of range, written by hand, is brought back inside it.
TEditorOptions TEditorOptions::Read(const TOxalIniFile &ini, const QString &section)
{
    // A default-made object supplies the value for each entry the file lacks, so the defaults are
    // kept only in the struct.
    const TEditorOptions defaults;
    TEditorOptions options;
    // A stored 40 becomes 16 and a stored 0 becomes 1.
    options.TabWidth = std::clamp(ini.ReadInteger(section, u"TabWidth"_s, defaults.TabWidth), 1, optionsMaxTabWidth);
    options.AutoIndent = ini.ReadBool(section, u"AutoIndent"_s, defaults.AutoIndent);
    options.TabsToBlanks = ini.ReadBool(section, u"TabsToBlanks"_s, defaults.TabsToBlanks);
    // A stored size of 4 becomes 6, and 50 becomes 36.
    options.FontSize = std::clamp(ini.ReadInteger(section, u"FontSize"_s, defaults.FontSize), optionsMinFontSize,
                                  optionsMaxFontSize);
    return options;
}

void TEditorOptions::Write(TOxalIniFile &ini, const QString &section) const
{
    // The entry names must match those in Read, or a saved option would come back as its default.
    // Values are written as they are; limits are applied only on reading.
    ini.WriteInteger(section, u"TabWidth"_s, TabWidth);
    ini.WriteBool(section, u"AutoIndent"_s, AutoIndent);
    ini.WriteBool(section, u"TabsToBlanks"_s, TabsToBlanks);
    ini.WriteInteger(section, u"FontSize"_s, FontSize);
}

TEditorOptionsDialog::TEditorOptionsDialog(const TEditorOptions &options, QWidget *parent)
    : QDialog(parent)
    , TabWidthEd(optionsSpin(this, u"TabWidthEd"_s, 1, optionsMaxTabWidth, options.TabWidth))
    , AutoIndentOn(new QCheckBox(u"Auto Indent"_s, this))
    , TabsToBlanksOn(new QCheckBox(u"Insert Blanks for Tab"_s, this))
    , FontSizeEd(optionsSpin(this, u"FontSizeEd"_s, optionsMinFontSize, optionsMaxFontSize, options.FontSize))
{
    setObjectName(u"EditorOptionsDlg"_s);
    setWindowTitle(u"Editor Options"_s);
    AutoIndentOn->setObjectName(u"AutoIndentOn"_s);
    AutoIndentOn->setChecked(options.AutoIndent);
    TabsToBlanksOn->setObjectName(u"TabsToBlanksOn"_s);
    TabsToBlanksOn->setChecked(options.TabsToBlanks);
    auto *form = new QFormLayout;
    form->addRow(u"Tab Width:"_s, TabWidthEd);
    // The empty label puts the check box in the field column, in line with the spin boxes.
    form->addRow(QString(), AutoIndentOn);
    form->addRow(QString(), TabsToBlanksOn);
    form->addRow(u"Font Size:"_s, FontSizeEd);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

TEditorOptions TEditorOptionsDialog::Options() const
{
    // The values go in by position, so their order must follow the struct's fields; the two
    // neighbouring bools could be swapped without a compile error. The controls are read at the
    // time of the call, whether or not the dialog was accepted.
    return {TabWidthEd->value(), AutoIndentOn->isChecked(), TabsToBlanksOn->isChecked(), FontSizeEd->value()};
}
