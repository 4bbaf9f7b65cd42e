#pragma once

// Everything the engine offers the programs on it, in one include.
#include "qn/QnDebug.h"
#include "qn/QnGlobal.h"
#include "qn/QnObject.h"
#include "qn/compress/QnCompress.h"
#include "qn/file/QnFile.h"
#include "qn/file/QnFileSystem.h"
#include "qn/file/QnPath.h"
#include "qn/math/QnMath.h"
#include "qn/random/QnRandom.h"
#include "qn/string/QnCodePage.h"
#include "qn/string/QnString.h"
#include "qn/string/QnToken.h"
#include "qn/task/QnTask.h"
#include "qn/time/QnClock.h"
#include "qn/time/QnControlTimer.h"
