#pragma once

#include <jni.h>

/// Binds the eight natives to a host class other than the packaged one, whose name the exported symbols
/// carry. The class need not declare them all.
void registerNatives(JNIEnv* env, jclass hostClass);
