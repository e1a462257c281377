#pragma once
// Connects the model's subsystems to one another at start-up (the GUI and the headless
// commands alike): the document's reconnect-on-open goes to the data layer.
void initialiseCoreServices();
