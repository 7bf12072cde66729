// Control ids of the driver's fixture dialog, shared by fixture_dialog.rc and its code.
#pragma once

#define IDD_FIXTURE 201
#define IDC_FIXTURE_EDIT 100
#define IDC_FIXTURE_CHECK 101
#define IDC_FIXTURE_WARNING 102
#define IDC_FIXTURE_QUESTION 103
#define IDC_FIXTURE_SHELL 104
#define IDC_FIXTURE_PLATFORM 105
#define IDC_FIXTURE_SPIN 106
#define IDC_FIXTURE_SPIN_FIELD 107
#define IDC_FIXTURE_TRACKBAR 108
#define IDC_FIXTURE_DISABLED 109

#define FIXTURE_EXIT_CODE 42
