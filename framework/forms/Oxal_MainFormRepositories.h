#pragma once

class TOxalGridEditRepository;
class TOxalGridStyleRepository;

// The main window's shared grid looks and column editors, as every grid
// window finds them there by name.
void Oxal_FillBaseStyleLib(TOxalGridStyleRepository &Lib);
// The named styles and the sheets Normal_1, NormalBand_1 and BigNormal_1.
void Oxal_FillBaseGridStyles(TOxalGridStyleRepository &Grid);
void Oxal_FillBaseTreeListStyles(TOxalGridStyleRepository &Tree);
void Oxal_FillBaseEditStyle(TOxalGridEditRepository &Repository);
