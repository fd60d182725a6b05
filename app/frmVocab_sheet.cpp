#include "app/frmVocab.h"

void frmVocab::DataRefresh()
{
    if (Vocabulary)
        Vocabulary->Refresh();
}

void frmVocab::LayoutColumns(bool) {}
void frmVocab::Form_Resize() {}
void frmVocab::VocabGrid_ColResize(int, int, int) {}
void frmVocab::mnuViewToolbar_Click() {}
void frmVocab::mnuViewRefresh_Click() {}
