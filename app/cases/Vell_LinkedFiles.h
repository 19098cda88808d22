#pragma once

class QString;

// The description of the case a linked file belongs to, as the file's opener
// shows it.
QString Vell_LinkedFileOwner(int caseID, const QString &arc1, const QString &customerName);

// Opens the folder of a related-file action's file with the desktop; a file
// that the application server keeps, a name without a folder and a folder
// that is gone are each told to the user instead.
void Vell_OpenLinkedFileFolder(const QString &fileName, bool serverKept);
