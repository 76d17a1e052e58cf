/* Script plug-in: `exec_dll "echo.dll/text"` hands the text back; getret
 * then reads its length into a number variable and "[text]" into a string
 * variable. */
#include <stdio.h>
#include <string.h>

#include "velmora/plugin.h"

VELM_EXPORT int VelmPlugInMain(void* instance, void* window, const char* parameter, int* returnValue,
                               char* returnText) {
    (void)instance;
    (void)window;
    *returnValue = (int)strlen(parameter);
    snprintf(returnText, VELM_RETURN_TEXT_SIZE, "[%s]", parameter);
    return 0; /* the window did not change */
}
