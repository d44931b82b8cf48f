#pragma once
// The dialog "Оценки пользователей": how other users rated a catalogue
// script, in a sortable list whose columns are kept with the dialog.
#include <QDialog>

#include <vector>

#include "online/ScriptCatalogue.h"

namespace zircon {

class IniStore;
class TRSortListView;

class TFormScriptRates : public QDialog {
    Q_OBJECT
public:
    TFormScriptRates(const std::vector<CatalogueRating>& ratings, IniStore* formState, QWidget* parent = nullptr);
    ~TFormScriptRates() override;

    TRSortListView* list() const { return m_list; }

private:
    IniStore* m_formState;
    TRSortListView* m_list = nullptr;
};

}  // namespace zircon
