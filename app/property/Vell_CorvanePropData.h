#pragma once

#include "Vell_CorvaneCodedList.h"

#include <span>

// One category of the creditor's classification: its key, the width its
// codes are shown with, the text of its not-set code 0 and its codes.
struct TCorvanePropCateg
{
    QString key;
    int width;
    QString zeroText;
    std::span<const TCorvaneCodedItem> items;
};

// Categories 1 to 8 at indexes 0 to 7.
std::span<const TCorvanePropCateg> Vell_CorvanePropCategs();
