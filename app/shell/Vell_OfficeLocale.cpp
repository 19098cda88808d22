#include "Vell_OfficeLocale.h"

#include <QLocale>

void Vell_UseOfficeLocale()
{
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
}
