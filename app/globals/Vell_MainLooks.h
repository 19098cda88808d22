#pragma once

class TOxalMainFormF;

// The product's looks on the main window's shared repositories: its cell
// styles over the framework's of the same names, and the editors of its
// code columns beside the framework's, and the pictures of its picture lists.
void Vell_FillMainLooks(TOxalMainFormF &main);
