#pragma once

// The choice of an alternative set of labels for the user-defined case
// fields, as a list hands it to the set picker and takes it back.
struct TAlt_UDef_SetDescr
{
    int SetID = 0;                 // UDS_ID of the set; 0 the fields' own labels
    bool RememberSetOn = false;    // keep the choice as the list's default
    bool ForceRegetDataOn = false; // read the list again, for the columns the set needs
};
