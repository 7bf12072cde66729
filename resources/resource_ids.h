// Resource and control identifiers, shared by zelmarquintos.rc and the code.
// Plain macros only: the resource compiler reads this file too.
#pragma once

// Dialog templates
#define IDD_MAIN 101
#define IDD_ABOUT 102
#define IDD_DETAILS 103
#define IDD_CHARSET 104
#define IDD_FREQUENCY 105
#define IDD_RULE 106
#define IDD_PROFILE_NAME 107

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
// The row above it: a site's rule, on or off, and the way to the rule dialog
#define IDC_RULE_SWITCH 1025
#define IDC_RULE_BUTTON 1032
// The row above that: the profiles, sets of choices kept under a name
#define IDC_PROFILE_LIST 1033
#define IDC_PROFILE_SAVE 1034
#define IDC_PROFILE_DELETE 1035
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

// Rule dialog (106): the rule's text, the choices that build one, and what it means
#define IDC_RULE_TEXT 1040
#define IDC_RULE_MIN_LENGTH 1041
#define IDC_RULE_MAX_LENGTH 1042
// Three radio buttons per kind of character, in the order 英小文字 英大文字 数字 記号: not used,
// may be used, must be used (the code counts on that order)
#define IDC_RULE_LOWER_NOT_USED 1043
#define IDC_RULE_LOWER_MAY_USE 1044
#define IDC_RULE_LOWER_MUST_USE 1045
#define IDC_RULE_UPPER_NOT_USED 1046
#define IDC_RULE_UPPER_MAY_USE 1047
#define IDC_RULE_UPPER_MUST_USE 1048
#define IDC_RULE_DIGIT_NOT_USED 1049
#define IDC_RULE_DIGIT_MAY_USE 1050
#define IDC_RULE_DIGIT_MUST_USE 1051
#define IDC_RULE_SYMBOL_NOT_USED 1052
#define IDC_RULE_SYMBOL_MAY_USE 1053
#define IDC_RULE_SYMBOL_MUST_USE 1054
#define IDC_RULE_LETTERS_TOGETHER 1055
#define IDC_RULE_SYMBOLS 1056
#define IDC_RULE_MAX_CONSECUTIVE 1057
#define IDC_RULE_MAX_SEQUENTIAL 1058
#define IDC_RULE_SUMMARY 1059
#define IDC_RULE_NOTE 1060

// Profile name dialog (107): the name to save the current choices under
#define IDC_PROFILE_NAME 1070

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
