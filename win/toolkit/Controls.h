// Every kind of control that a form's table is made of, each in a header of its own.
#pragma once

#include "Bevel.h"
#include "Button.h"
#include "CheckBox.h"
#include "ComboBox.h"
#include "Edit.h"
#include "Image.h"
#include "Label.h"
#include "SpeedButton.h"
