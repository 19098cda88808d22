/*
 * Keeps one process-wide runner that Oxal_RunColorDialog calls, and lets it be swapped for
 * another.
 */
#include "Oxal_ColorDialog.h"

#include "Oxal_ControlColors.h"

#include <QColorDialog>

#include <utility>

namespace {

bool colorDialogOfToolkit(TColor &color, QWidget *parent)
{
    const QColor chosen = QColorDialog::getColor(Oxal_ToQColor(color), parent);
    // A cancelled dialog yields an invalid colour; the caller's colour then stays as it was.
    if (!chosen.isValid())
        return false;
    color = Oxal_FromQColor(chosen);
    return true;
}

TOxalColorDialogRunner &colorDialogRunner()
{
    static TOxalColorDialogRunner runner = colorDialogOfToolkit;
    return runner;
}

} // namespace

TOxalColorDialogRunner Oxal_SetColorDialogRunner(TOxalColorDialogRunner runner)
{
    return std::exchange(colorDialogRunner(), runner ? std::move(runner) : colorDialogOfToolkit);
}

bool Oxal_RunColorDialog(TColor &Color, QWidget *parent)
{
    return colorDialogRunner()(Color, parent);
}
