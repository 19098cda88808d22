#pragma once

class TOxalGridEditRepository;

// The pictures of the shared column editors that show a coded value as a
// picture: the framework lists the values and their descriptions, the
// program says which icon shows each one. A value with nothing to flag
// (no status, not set, as it was) shows no picture.
void Vell_FillEditorPictures(TOxalGridEditRepository &repository);
