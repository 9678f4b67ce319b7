// The Copy command.
#include "copy_dlg.h"

void CCopyDlg::OnCopy()
{
    // The copy engine attaches here.
}
