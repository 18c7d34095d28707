// Icons: a handle is the resources' image of its icon group.
#pragma once

struct IconResource;
using HICON = const IconResource*;
