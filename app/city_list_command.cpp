#include "app/road_map_dlg.h"

namespace velmar {

void CRoadMapDlg::OnCityList() {}

}  // namespace velmar
