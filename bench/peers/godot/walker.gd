extends KinematicBody
# Walks back and forth between a and b at a steady speed (PathWalker in peers.cpp).

var a = Vector3()
var b = Vector3()
var length = 1.0
var s = 0.0
var speed = 1.5


func _process(delta):
	s += speed * delta
	if s >= 2.0 * length:
		s -= 2.0 * length
	var f = s / length
	if f > 1.0:
		f = 2.0 - f
	translation = a.linear_interpolate(b, f)
