#pragma once
// Fields of the "qos_cs" types whose layout "qos_ss" types share.
#include "qos/transport/zpl.h"

extern const zpl_entry kZplQosFields[3];
extern const zpl_entry kZplAppendDescNoFields[1];
extern const zpl_entry kZplAdInfoFields[13];
extern const zpl_entry kZplAppendDescCommFields[4];
