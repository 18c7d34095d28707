/*
 * Defines the class record that links CStatic to CWnd.
 */
#include "platform/static.h"

IMPLEMENT_DYNAMIC(CStatic, CWnd)
