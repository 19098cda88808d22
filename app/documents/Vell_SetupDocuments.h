#pragma once

class TVell_Registry;

// The setup entry of documents, printing and export: the product's report
// functions (TDEP_FR4Functions) for every report, the report hook
// (ShowReport_Holder) through which every window's print reaches the report
// layer, and the designer hook (DesignReport_Holder) that opens a template
// in the report designer; the template catalogue editor
// (Vell_ShowEditTempl); the document-template types and the document
// settings.
void Vell_SetupDocuments(TVell_Registry &registry);
