#pragma once

// Resource and control identifiers shared by the .rc files and the code.
#define TOLVARU_IDI_APP 1
#define TOLVARU_IDD_PROMPT 100
#define TOLVARU_IDC_PROMPT_TEXT 101
#define TOLVARU_IDC_PROMPT_EDIT 102
