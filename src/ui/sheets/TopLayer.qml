pragma Singleton
import QtQuick

// The questions, sheets, pickers' lists, file dialogs and announcements on show, the last opened on top. The back key closes the top one before the drawer or the
// screen has a say, so that a screen is never left from under a question.
QtObject {
    property var layers: []

    function raise(layer) {
        const rest = layers.filter(other => other && other !== layer);
        rest.push(layer);
        layers = rest;
    }

    function remove(layer) {
        if (layers.indexOf(layer) >= 0)
            layers = layers.filter(other => other && other !== layer);
    }

    // The layer on show that opened last, or null.
    function top() {
        for (let i = layers.length - 1; i >= 0; --i)
            if (layers[i] && layers[i].visible)
                return layers[i];
        return null;
    }

    // Gives the back key to the top layer that is not already leaving, or that starts its slide-out again when closed
    // once more: true when a layer stands, so that nothing under it moves. Each layer offers backKey().
    function back() {
        const shown = layers.filter(layer => layer && layer.visible);
        for (let i = shown.length - 1; i >= 0; --i) {
            if (!shown[i].closing || shown[i].closeRestarts === true) {
                shown[i].backKey();
                return true;
            }
        }
        return shown.length > 0;
    }
}
