// Resource and control identifiers, shared by zelmarquintos.rc and the code.
// Plain macros only: the resource compiler reads this file too.
#pragma once

// Dialog templates
#define IDD_MAIN 101
#define IDD_ABOUT 102
#define IDD_DETAILS 103
#define IDD_CHARSET 104
#define IDD_FREQUENCY 105

// Icon
#define IDI_PROGRAM 105

// Main window (101)
#define IDC_GENERATE 1  // the default button; Enter gives this id too
#define IDC_OUTPUT 1017
#define IDC_DETAILS_BUTTON 1022
#define IDC_VERSION_BUTTON 1020
#define IDC_METHOD_RANDOM 1015
#define IDC_METHOD_REARRANGE 1016
#define IDC_CLASS_ALL_ENG_SMA 1003
#define IDC_CLASS_ALL_ENG_BIG 1004
#define IDC_CLASS_ALL_NUM 1005
#define IDC_CLASS_ALL_SIG 1006
#define IDC_CLASS_ALL_KANA 1007
#define IDC_CLASS_ALL_HIRA 1008
#define IDC_CLASS_HAL_ENG_SMA 1009
#define IDC_CLASS_HAL_ENG_BIG 1010
#define IDC_CLASS_HAL_NUM 1011
#define IDC_CLASS_HAL_SIG 1012
#define IDC_CLASS_HAL_KANA 1013
#define IDC_CLASS_FREE 1014
#define IDC_FREE_TEXT 1019
// The bottom row: the strength of what the window and the settings file choose, and copying
#define IDC_COPY 1023
#define IDC_STRENGTH 1024
// Created at run time, not in the template
#define IDC_LENGTH_FIRST 3100
#define IDC_LENGTH_FIRST_SPIN 2000
#define IDC_LENGTH_SECOND 5100
#define IDC_LENGTH_SECOND_SPIN 4000

// About box (102)
#define IDC_ABOUT_OK 1

// Details dialog (103)
#define IDC_EDIT_CHARACTERS 1026
#define IDC_EDIT_FREQUENCIES 1027
#define IDC_FORM_SWITCH 1003
#define IDC_FORM_PATTERN 1030
#define IDC_BATCH_SWITCH 1004
#define IDC_BATCH_COUNT 1031
#define IDC_EVERY_CLASS_SWITCH 1005

// Character-set editor (104): one field per fixed class
#define IDC_CHARSET_ALL_ENG_SMA 1003
#define IDC_CHARSET_ALL_ENG_BIG 1004
#define IDC_CHARSET_ALL_NUM 1005
#define IDC_CHARSET_ALL_SIG 1006
#define IDC_CHARSET_ALL_KANA 1007
#define IDC_CHARSET_ALL_HIRA 1008
#define IDC_CHARSET_HAL_ENG_SMA 1009
#define IDC_CHARSET_HAL_ENG_BIG 1010
#define IDC_CHARSET_HAL_NUM 1011
#define IDC_CHARSET_HAL_SIG 1012
#define IDC_CHARSET_HAL_KANA 1013

// Frequency editor (105): one trackbar per class; 1001 is not used
#define IDC_FREQUENCY_ALL_ENG_SMA 1000
#define IDC_FREQUENCY_ALL_ENG_BIG 1002
#define IDC_FREQUENCY_ALL_NUM 1003
#define IDC_FREQUENCY_ALL_SIG 1004
#define IDC_FREQUENCY_ALL_KANA 1005
#define IDC_FREQUENCY_ALL_HIRA 1006
#define IDC_FREQUENCY_HAL_ENG_SMA 1007
#define IDC_FREQUENCY_HAL_ENG_BIG 1008
#define IDC_FREQUENCY_HAL_NUM 1009
#define IDC_FREQUENCY_HAL_SIG 1010
#define IDC_FREQUENCY_HAL_KANA 1011
#define IDC_FREQUENCY_FREE 1012
