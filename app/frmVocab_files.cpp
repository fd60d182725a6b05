#include "app/frmVocab.h"

bool frmVocab::OpenVocabulary(const QString&) { return false; }
void frmVocab::CompleteOpening(const QString&) {}
void frmVocab::NewVocabulary() {}
void frmVocab::OpenVocabularyDialog() {}
void frmVocab::AddRecentFile(const QString&) {}
